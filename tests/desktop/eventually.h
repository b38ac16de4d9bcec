// Waiting in a test for an answer the stand-in host gives on its own thread.
#pragma once

#include <chrono>
#include <thread>

// Polls `done` until it holds, giving up after a generous bound; true when it held.
template <class Pred>
bool eventually(Pred done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
