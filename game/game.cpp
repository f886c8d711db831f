// The game's components register themselves with the class registry from their
// own source files; this translation unit keeps the library non-empty.
