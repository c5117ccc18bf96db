namespace eng { int SdlPlaceholder() { return 0; } }
