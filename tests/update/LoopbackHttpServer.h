// A small HTTP server on 127.0.0.1 for tests: answers GETs from a table of
// resources (or drops the connection), or accepts connections and never answers. Runs on its own
// thread; records the paths asked for.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
 public:
  struct Resource {
    std::string body;
    int status = 200;
    bool dropConnection = false;  // close the connection instead of answering
  };
  enum class Mode { Answer, NeverAnswer };

  explicit LoopbackHttpServer(std::map<std::string, Resource> resources,
                              Mode mode = Mode::Answer);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // "127.0.0.1:<port>"
  std::string host() const;
  std::vector<std::string> requestedPaths() const;
  int connections() const;

  // A loopback port that nothing listens on, so connecting is refused.
  static int UnusedPort();

 private:
  void Serve();
  void Answer(int client);

  std::map<std::string, Resource> m_resources;
  Mode m_mode;
  int m_listener = -1;
  int m_port = 0;
  int m_stopPipe[2] = {-1, -1};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_paths;
  std::vector<int> m_heldClients;
  int m_connections = 0;
  std::thread m_thread;
};
