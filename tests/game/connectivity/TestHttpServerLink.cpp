// The platform's local test server, built into this test program as well.
#include "platform/net/TestHttpServer.cpp"
