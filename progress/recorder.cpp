#include "progress/recorder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tyvarel {
namespace {

// A run to write, or a query to answer.
struct Task {
    RunRecord run;
    std::function<void(const StoreStatus&)> done;
    std::function<void(ProgressStore*)> query;
};

}  // namespace

struct ProgressRecorder::Impl {
    explicit Impl(QString storePath) : path(std::move(storePath)) {}

    void work();
    void open(StoreStatus& status);
    void write(Task& task);
    void note(const StoreStatus& status);

    const QString path;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Task> tasks;        // under the mutex
    std::uint64_t handedOver = 0;  // tasks ever queued, under the mutex
    std::uint64_t finished = 0;    // tasks ever done, under the mutex
    bool stopping = false;         // under the mutex
    StoreStatus first;             // under the mutex
    std::thread thread;            // started by open()

    // The recorder's thread's own.
    std::unique_ptr<ProgressStore> store;
    std::vector<RunRecord> retry;  // written when the store takes runs again
    static constexpr std::size_t kRetryRuns = 100;
};

void ProgressRecorder::Impl::note(const StoreStatus& status) {
    if (status.problem == StoreProblem::kNone) return;
    std::lock_guard<std::mutex> lock(mutex);
    if (first.problem == StoreProblem::kNone) first = status;
}

// The store; while it cannot be opened, tried again for each task (the folder
// may be made, another instance may let go).
void ProgressRecorder::Impl::open(StoreStatus& status) {
    if (store) return;
    store = ProgressStore::open(path, status);
    note(status);
}

void ProgressRecorder::Impl::write(Task& task) {
    StoreStatus status;
    open(status);
    if (store) {
        // The runs kept back from a locked file or a full disk go first, in order.
        retry.push_back(std::move(task.run));
        while (!retry.empty() && store->addRun(retry.front(), status)) {
            note(status);  // a damaged file set aside on the way
            retry.erase(retry.begin());
        }
        if (!retry.empty()) {
            note(status);
            const bool passing =
                status.problem == StoreProblem::kLocked || status.problem == StoreProblem::kFull;
            if (!passing || retry.size() > kRetryRuns) retry.clear();
        }
    }
    if (task.done) task.done(status);
}

void ProgressRecorder::Impl::work() {
    // Opened at once, so that the window's first query finds it ready.
    StoreStatus opening;
    open(opening);
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [this] { return stopping || !tasks.empty(); });
            if (tasks.empty()) return;
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        if (task.query) {
            StoreStatus status;
            open(status);
            task.query(store.get());
        } else {
            write(task);
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++finished;
        }
        changed.notify_all();
    }
}

ProgressRecorder::ProgressRecorder(QString path) : impl_(std::make_unique<Impl>(std::move(path))) {}

ProgressRecorder::~ProgressRecorder() {
    {
        // Never opened and nothing handed over (a start that ended before
        // the first paint): the learner's file is not even looked at.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        if (!impl_->thread.joinable() && impl_->tasks.empty()) return;
    }
    open();
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->thread.join();
}

void ProgressRecorder::open() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->thread.joinable()) impl_->thread = std::thread([this] { impl_->work(); });
}

void ProgressRecorder::record(RunRecord run, std::function<void(const StoreStatus&)> done) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->tasks.push_back(Task{std::move(run), std::move(done), {}});
        ++impl_->handedOver;
    }
    impl_->changed.notify_all();
}

void ProgressRecorder::query(std::function<void(ProgressStore* store)> query) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->tasks.push_back(Task{{}, {}, std::move(query)});
        ++impl_->handedOver;
    }
    impl_->changed.notify_all();
}

void ProgressRecorder::flush() {
    open();
    std::unique_lock<std::mutex> lock(impl_->mutex);
    const std::uint64_t target = impl_->handedOver;
    impl_->changed.wait(lock, [this, target] { return impl_->finished >= target; });
}

StoreStatus ProgressRecorder::firstProblem() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->first;
}

}  // namespace tyvarel
