// The language server: the messages of the Language Server Protocol (JSON
// texts) in, the messages to send out. A changed document is read again
// once the client has said what it had to say (settle), or when a request
// needs it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bas2c::lsp {

// The command that gives the C text of a document; its argument is the
// document's URI.
constexpr const char* kShowCommand = "bas2c.showC";

class Server {
 public:
  Server();
  ~Server();
  // Handles one message; returns the messages to send, in order.
  std::vector<std::string> receive(std::string_view message);
  // Reads the documents changed since they were last read; returns their
  // diagnostics.
  std::vector<std::string> settle();
  // The client sent "exit".
  bool exit_requested() const;
  // The status to end with: 0 after "shutdown", else 1.
  int exit_status() const;

 private:
  class Session;
  std::unique_ptr<Session> session_;  // the documents and the state of the session
};

}  // namespace bas2c::lsp
