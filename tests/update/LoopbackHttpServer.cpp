#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace {

int BoundLoopbackSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) std::abort();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

void SendAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t sent = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return;
    done += static_cast<std::size_t>(sent);
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::map<std::string, Resource> resources, Mode mode)
    : m_resources(std::move(resources)), m_mode(mode) {
  m_listener = BoundLoopbackSocket(m_port);
  if (::listen(m_listener, 16) != 0 || ::pipe(m_stopPipe) != 0) std::abort();
  m_thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  const char stop = 1;
  (void)::write(m_stopPipe[1], &stop, 1);
  m_thread.join();
  for (int client : m_heldClients) ::close(client);
  ::close(m_listener);
  ::close(m_stopPipe[0]);
  ::close(m_stopPipe[1]);
}

std::string LoopbackHttpServer::host() const { return "127.0.0.1:" + std::to_string(m_port); }

std::vector<std::string> LoopbackHttpServer::requestedPaths() const {
  std::lock_guard lock(m_mutex);
  return m_paths;
}

int LoopbackHttpServer::connections() const {
  std::lock_guard lock(m_mutex);
  return m_connections;
}

int LoopbackHttpServer::UnusedPort() {
  int port = 0;
  ::close(BoundLoopbackSocket(port));
  return port;
}

void LoopbackHttpServer::Serve() {
  while (true) {
    pollfd watched[2] = {{m_listener, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) continue;
    if (watched[1].revents) return;
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    {
      std::lock_guard lock(m_mutex);
      ++m_connections;
    }
    if (m_mode == Mode::NeverAnswer) {
      m_heldClients.push_back(client);
      continue;
    }
    Answer(client);
    ::close(client);
  }
}

void LoopbackHttpServer::Answer(int client) {
  std::string request;
  char buffer[1024];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd watched[2] = {{client, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0 || watched[1].revents) return;
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  // "GET /path HTTP/1.1"
  const std::size_t pathStart = request.find(' ') + 1;
  const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
  {
    std::lock_guard lock(m_mutex);
    m_paths.push_back(path);
  }
  const auto found = m_resources.find(path);
  const Resource resource = found != m_resources.end() ? found->second : Resource{"Not found", 404};
  if (resource.dropConnection) return;
  SendAll(client, "HTTP/1.1 " + std::to_string(resource.status) + " Status\r\nContent-Type: " +
                      "text/plain\r\nContent-Length: " + std::to_string(resource.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + resource.body);
}
