namespace bastion { int AppPlaceholder() { return 0; } }
