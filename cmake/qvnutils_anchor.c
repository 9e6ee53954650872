/* keeps the shared library buildable while it has few sources */
int QvnUtilsAnchor(void) { return 0; }
