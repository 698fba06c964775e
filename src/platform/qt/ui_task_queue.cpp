#include <QCoreApplication>
#include <QObject>

#include "platform/ui_thread.h"

namespace orvik::platform {

// Queued calls whose context object is gone are dropped by Qt, which is
// what the queue promises when it goes.
struct UiTaskQueue::State {
  QObject context;
};

UiTaskQueue::UiTaskQueue() : state_(std::make_unique<State>()) {}
UiTaskQueue::~UiTaskQueue() = default;

bool UiTaskQueue::Post(std::function<void()> task) {
  if (QCoreApplication::instance() == nullptr) return false;
  return QMetaObject::invokeMethod(&state_->context, std::move(task), Qt::QueuedConnection);
}

}  // namespace orvik::platform
