#include "platform/messages.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/posix.h"

namespace varnix::platform {
namespace {

using Clock = std::chrono::steady_clock;
using Lock = std::unique_lock<std::mutex>;

// A call on its way to another thread. It lives on the stack of its sender, who waits for it.
struct Delivery {
  enum class State { kWaiting, kHandled, kDropped };

  HWND window;
  const std::function<void(CWnd&)>& call;
  State state = State::kWaiting;
  std::exception_ptr thrown = nullptr;
  std::thread::id sender = std::this_thread::get_id();
  const Delivery* outer = nullptr;  // The one whose handler was waiting when this one was served.
};

thread_local const Delivery* g_beingServed = nullptr;

// Every window and every waiting call of the process. Such calls are rare, so one lock will do.
struct Exchange {
  struct Address {
    CWnd* window;
    std::thread::id owner;
  };

  std::mutex mutex;
  std::condition_variable changed;
  std::uintptr_t lastHandle = 0;
  std::map<HWND, Address> windows;
  std::list<Delivery*> waiting;  // Each is for a window in `windows`.

  bool IsMine(HWND window) const { return windows.at(window).owner == std::this_thread::get_id(); }

  bool ServeOne(Lock& lock) {
    const auto next = std::ranges::find_if(waiting, [&](auto* d) { return IsMine(d->window); });
    if (next == waiting.end()) return false;
    Delivery& delivery = **next;
    waiting.erase(next);
    CWnd& window = *windows.at(delivery.window).window;

    lock.unlock();
    delivery.outer = std::exchange(g_beingServed, &delivery);
    try {
      delivery.call(window);
    } catch (...) {
      delivery.thrown = std::current_exception();
    }
    g_beingServed = delivery.outer;
    lock.lock();
    delivery.state = Delivery::State::kHandled;
    changed.notify_all();
    return true;
  }

  template <class Done>
  bool ServeUntil(Lock& lock, Done done, std::optional<Clock::time_point> deadline = {}) {
    while (!done()) {
      if (deadline && Clock::now() >= *deadline) return false;
      if (ServeOne(lock)) continue;
      deadline ? void(changed.wait_until(lock, *deadline)) : changed.wait(lock);
    }
    return true;
  }
};

Exchange& TheExchange() { return Immortal<Exchange>(); }

}  // namespace

bool CallOnWindowThread(HWND window, const std::function<void(CWnd&)>& call) {
  Exchange& exchange = TheExchange();
  Lock lock(exchange.mutex);
  if (!exchange.windows.contains(window)) return false;

  // A call for one of this thread's own windows is served by the wait itself.
  Delivery delivery{window, call};
  exchange.IsMine(window) ? exchange.waiting.push_front(&delivery)
                          : exchange.waiting.push_back(&delivery);
  exchange.changed.notify_all();
  exchange.ServeUntil(lock, [&] { return delivery.state != Delivery::State::kWaiting; });
  if (delivery.thrown) std::rethrow_exception(delivery.thrown);
  return delivery.state == Delivery::State::kHandled;
}

bool IsServingCallFrom(std::thread::id sender) {
  const Delivery* delivery = g_beingServed;
  while (delivery != nullptr && delivery->sender != sender) delivery = delivery->outer;
  return delivery != nullptr;
}

bool IsWindow(HWND window) {
  const Lock lock(TheExchange().mutex);
  return TheExchange().windows.contains(window);
}

LRESULT SendMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  CallOnWindowThread(window, [&](CWnd& to) { result = to.WindowProc(message, wParam, lParam); });
  return result;
}

void ServeSentMessages(std::chrono::milliseconds patience) {
  Exchange& exchange = TheExchange();
  Lock lock(exchange.mutex);
  if (!exchange.changed.wait_for(lock, patience, [&] { return exchange.ServeOne(lock); })) return;
  while (exchange.ServeOne(lock)) continue;
}

void Signal::Raise() {
  Exchange& exchange = TheExchange();
  const Lock lock(exchange.mutex);
  raised_ = true;
  exchange.changed.notify_all();
}

void Signal::Wait() const {
  Lock lock(TheExchange().mutex);
  TheExchange().ServeUntil(lock, [&] { return raised_; });
}

bool Signal::WaitFor(std::chrono::milliseconds patience) const {
  Lock lock(TheExchange().mutex);
  return TheExchange().ServeUntil(lock, [&] { return raised_; }, Clock::now() + patience);
}

}  // namespace varnix::platform

using namespace varnix::platform;

CWnd::CWnd() {
  Exchange& exchange = TheExchange();
  const Lock lock(exchange.mutex);
  handle_ = HWND{++exchange.lastHandle};
  exchange.windows[handle_] = {this, std::this_thread::get_id()};
}

CWnd::~CWnd() {
  Exchange& exchange = TheExchange();
  const Lock lock(exchange.mutex);
  exchange.windows.erase(handle_);
  std::erase_if(exchange.waiting, [&](Delivery* delivery) {
    if (delivery->window == handle_) delivery->state = Delivery::State::kDropped;
    return delivery->window == handle_;
  });
  exchange.changed.notify_all();
}

LRESULT CWnd::WindowProc(unsigned, WPARAM, LPARAM) { return 0; }
