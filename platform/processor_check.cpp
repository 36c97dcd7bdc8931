// The start-up processor check of LORV286.EXE (being written).
