// The network tests' server helpers (local servers started by the tests), built into this test
// program as well.
#include "platform/net/TestServers.cpp"
