// The VRM tests' small-file maker, built into this suite too.
#include "tests/vrm/vrm_fixtures.cpp"
