#pragma once
// A pseudo-terminal pair for running the terminal console without a real
// terminal: the console works on the slave side, and everything it writes
// is collected from the master side by a reader thread.

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace qrv {

class PseudoTerminal {
 public:
  // Opens the pair at the given size; ok() tells whether it worked.
  PseudoTerminal(int rows = 25, int columns = 80);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  int slave() const { return slave_; }

  // Types bytes as the user's terminal would send them.
  void Type(std::string_view bytes);
  // Changes the window size (the caller raises SIGWINCH: a pty without a
  // controlling process group signals nobody).
  void Resize(int rows, int columns);

  // What the console wrote so far, and its length; Take empties it.
  std::string Output();
  std::string Take();
  std::uint64_t BytesRead() const { return bytesRead_; }
  // Waits until the console has written nothing more for quietMs.
  void WaitQuiet(int quietMs = 30);

  // fork() with the reader thread held still, so the child does not inherit
  // a lock (the allocator's) that the reader held at that moment.
  pid_t Fork();
  // In the child: a session of its own with the slave as its controlling
  // terminal and standard input, output and error, as a program started in
  // a terminal has them.
  void TakeAsTerminal() const;

 private:
  void ReadLoop();

  int master_ = -1, slave_ = -1;
  std::mutex mutex_;
  std::string output_;
  std::atomic<std::uint64_t> bytesRead_{0};
  std::atomic<bool> stop_{false};
  std::mutex pauseMutex_;
  std::condition_variable pauseChanged_;
  bool pauseWanted_ = false, paused_ = false;
  std::thread reader_;
};

}  // namespace qrv
