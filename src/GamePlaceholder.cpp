namespace Brevant { int GamePlaceholder() { return 0; } }
