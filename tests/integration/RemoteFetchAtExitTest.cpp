// The real executable quitting while its remote-configuration fetch is stuck in the TLS handshake with a
// server that accepts the connection and never answers: the run ends cleanly and its summary is printed.
#include "support/ExeRun.h"
#include "support/TempDir.h"
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Listens on 127.0.0.1 and never accepts: the kernel completes each connection, and the client's
// first message waits for ever.
class SilentServer {
public:
    SilentServer() {
        mSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(mSocket, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(mSocket, 16) == 0 &&
            getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            mPort = ntohs(address.sin_port);
    }
    ~SilentServer() { close(mSocket); }
    int port() const { return mPort; }

private:
    int mSocket = -1;
    int mPort = 0;
};

TEST(RemoteFetchAtExit, AFetchStuckInTheHandshakeEndsWithTheRunAndTheSummaryIsPrinted) {
    SilentServer server;
    ASSERT_NE(server.port(), 0);
    const std::string env =
        "env PLONKETT_REMOTE_CONFIG_URL=https://127.0.0.1:" + std::to_string(server.port()) + "/config.json";
    for (int run = 0; run < 3; ++run) {
        Testing::TempDir dir;
        const Testing::ExeRun exe = Testing::Plonkett(
            "--headless --frames 300 --summary-json - --data-dir " + dir.path().string(), env);
        EXPECT_EQ(exe.signal, 0) << exe.output;
        EXPECT_EQ(exe.code, 0) << exe.output;
        EXPECT_TRUE(Testing::Has(exe, "\"exit_reason\":\"frames\"")) << exe.output;
    }
}

} // namespace
