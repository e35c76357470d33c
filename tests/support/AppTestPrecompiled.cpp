// Only here to compile the precompiled header.
