// Carries a shared precompiled header; it holds no code.
