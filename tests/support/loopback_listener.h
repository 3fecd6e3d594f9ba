// A listening TCP socket on a free loopback port, for peers that misbehave:
// one that takes connections and never answers, or (a queue of one, filled and
// never accepted) one whose further connections never complete.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mirel2d_test {

struct LoopbackListener {
  int fd = -1;
  int port = 0;  // 0 when the socket could not be set up

  explicit LoopbackListener(int backlog = 8) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, backlog) != 0) return;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  ~LoopbackListener() { close(); }
};

}  // namespace mirel2d_test
