// Work that competes with showing a window, put off until it is on screen.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace tyvarel {

// Calls `start` once the window of `context` has been painted for the first
// time (after that paint, from the event loop), at the latest a second later;
// when `context` is no widget on screen, as soon as the event loop runs.
// `start` may be called more than once. The timers belong to `owner`; the
// returned watch must live as long as it.
std::unique_ptr<QObject> StartAfterFirstPaint(QObject* owner, QObject* context,
                                              std::function<void()> start);

}  // namespace tyvarel
