#include "platform/threads/work_ahead.h"

#include <algorithm>

int WorkAhead::DefaultWorkers() {
#ifdef __EMSCRIPTEN__
    return 0;  // the browser build has no threads
#else
    // The taking thread runs jobs too when it would wait; more than four
    // workers only fight over memory bandwidth, and each worker's malloc
    // arena keeps some of what it freed.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores <= 1 ? 0 : int(std::min(cores - 1, 4u));
#endif
}

WorkAhead::WorkAhead(std::size_t budgetBytes, int workers)
    : budget_(budgetBytes), workerCount_(std::max(workers, 0)) {}

WorkAhead::~WorkAhead() { Clear(); }

void WorkAhead::Add(const std::string& name, Job job) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (byName_.count(name)) return;
    auto e = std::make_unique<Entry>();
    e->job = std::move(job);
    byName_[name] = e.get();
    entries_.push_back(std::move(e));
    stop_ = false;
    // Workers are started as work comes, and wait for more until stopped.
    if (threads_.size() < std::size_t(workerCount_)) threads_.emplace_back([this] { Work(); });
    workCv_.notify_one();
}

void WorkAhead::Run(Entry& e, std::unique_lock<std::mutex>& lock) {
    e.state = State::Running;
    Job job = std::move(e.job);
    e.job = nullptr;
    lock.unlock();
    std::unique_ptr<Result> result = job ? job() : nullptr;
    job = nullptr;  // what the job held goes before the lock is taken again
    lock.lock();
    e.state = result ? State::Done : State::Failed;
    if (result) heldBytes_ += result->Bytes();
    e.result = std::move(result);
}

WorkAhead::Entry* WorkAhead::NextQueued() {
    while (next_ < entries_.size() && entries_[next_]->state != State::Queued) ++next_;
    return next_ < entries_.size() ? entries_[next_].get() : nullptr;
}

void WorkAhead::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        Entry* e = heldBytes_ < budget_ ? NextQueued() : nullptr;
        if (!e) {
            workCv_.wait(lock);
            continue;
        }
        Run(*e, lock);
        doneCv_.notify_all();
    }
}

WorkAhead::Taken WorkAhead::Take(const std::string& name, std::unique_ptr<Result>* out) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto it = byName_.find(name);
    if (it == byName_.end()) return Taken::NotQueued;
    Entry& e = *it->second;
    byName_.erase(it);
    // No worker has begun it (or there are none): sooner done here than
    // waited for, and never stuck behind a full budget.
    if (e.state == State::Queued) Run(e, lock);
    // While a worker finishes it, the next one waiting is run here rather
    // than the thread left idle.
    while (e.state == State::Running) {
        if (Entry* other = NextQueued()) {
            Run(*other, lock);
            doneCv_.notify_all();
        } else {
            doneCv_.wait(lock);
        }
    }
    const bool ok = e.state == State::Done;
    if (ok) {
        heldBytes_ -= e.result->Bytes();
        *out = std::move(e.result);
    }
    e.result.reset();
    workCv_.notify_all();
    // Everything taken: the workers have nothing left to do.
    if (byName_.empty()) StopLocked(lock);
    return ok ? Taken::Done : Taken::Failed;
}

void WorkAhead::StopLocked(std::unique_lock<std::mutex>& lock) {
    stop_ = true;
    workCv_.notify_all();
    std::vector<std::thread> threads;
    threads.swap(threads_);
    lock.unlock();
    for (std::thread& t : threads) t.join();
    lock.lock();
    // Workers only ever hold entries they have begun, and have finished
    // them; the jobs never begun are dropped with what they hold.
    entries_.clear();
    byName_.clear();
    next_ = 0;
    heldBytes_ = 0;
}

void WorkAhead::Clear() {
    std::unique_lock<std::mutex> lock(mutex_);
    StopLocked(lock);
}

std::size_t WorkAhead::Queued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return byName_.size();
}
