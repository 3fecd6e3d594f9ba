// The loopback peer of tests/network/peers/hostile.py, started for the
// process and stopped with it: its ports, and its count of the connections
// it has open of each kind.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace mirel2d_test {

class HostilePeer {
 public:
  HostilePeer() {
    char pattern[] = "/tmp/mxpeerXXXXXX";
    if (!mkdtemp(pattern)) return;
    _dir = pattern;
    // Returns once the peer listens.
    if (std::system((std::string("python3 ") + MX_HOSTILE_PEER + " " + _dir + " --detach").c_str()) != 0) return;
    port = slurp(_dir + "/port");
    silentPort = slurp(_dir + "/silent_port");
  }
  ~HostilePeer() {
    std::error_code ignored;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);  // the peer stops once its folder is gone
  }
  HostilePeer(const HostilePeer&) = delete;
  HostilePeer& operator=(const HostilePeer&) = delete;

  bool ready() const { return !port.empty() && !silentPort.empty(); }
  std::string log() const { return slurp(_dir + "/peer.log"); }

  // Open connections of a kind ("ws", "sio", "http"; this query not counted), -1 if unknown.
  int open(const std::string& kind) const {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(std::atoi(port.c_str())));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) {
      const std::string request = "GET /stats HTTP/1.1\r\nHost: peer\r\n\r\n";
      (void)!send(fd, request.data(), request.size(), 0);
      char buffer[1024];
      ssize_t n;
      while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    const std::string key = "\"" + kind + "\": ";
    const size_t found = answer.find(key);
    if (found == std::string::npos) return -1;
    return std::atoi(answer.c_str() + found + key.size()) - (kind == "http" ? 1 : 0);
  }

  std::string port, silentPort;

 private:
  static std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string _dir;
};

}  // namespace mirel2d_test
