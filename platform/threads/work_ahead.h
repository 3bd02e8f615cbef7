// Loading work done ahead on worker threads, for loads the caller has said
// are coming: each job is queued under a name, run by a worker while the
// caller goes on, and its result taken by name when the load comes. A job
// no worker has begun is run by the taking thread itself; what no one
// takes is only dropped.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class WorkAhead {
public:
    // What a job leaves for its taker; Bytes() counts against the budget
    // until it is taken.
    struct Result {
        virtual ~Result() = default;
        virtual std::size_t Bytes() const = 0;
    };
    // Runs on a worker or on the taking thread; null means it failed.
    using Job = std::function<std::unique_ptr<Result>()>;

    // Results waiting to be taken are held to `budgetBytes`; workers past
    // it wait. `workers` 0 runs every job on the taking thread.
    WorkAhead(std::size_t budgetBytes, int workers);
    ~WorkAhead();
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    // Queues a job under `name`; a name already queued keeps its first job.
    void Add(const std::string& name, Job job);

    enum class Taken { NotQueued, Done, Failed };
    // The result of the job queued under `name`: waits for a worker that
    // has begun it, or runs it here if none has. Each name is taken once.
    Taken Take(const std::string& name, std::unique_ptr<Result>* out);

    // Drops everything not taken and stops the workers.
    void Clear();

    std::size_t Queued() const;

    // A worker for every core but the taking thread's, at most four; none
    // on one core or where there are no threads.
    static int DefaultWorkers();

private:
    enum class State { Queued, Running, Done, Failed };
    struct Entry {
        Job job;
        State state = State::Queued;
        std::unique_ptr<Result> result;
    };

    void Work();
    // The first entry no one has begun, or null.
    Entry* NextQueued();
    // Runs a queued entry's job with the lock let go meanwhile.
    void Run(Entry& e, std::unique_lock<std::mutex>& lock);
    void StopLocked(std::unique_lock<std::mutex>& lock);

    const std::size_t budget_;
    const int workerCount_;
    mutable std::mutex mutex_;
    std::condition_variable workCv_;  // work queued, budget freed, or stop
    std::condition_variable doneCv_;  // a job finished
    std::vector<std::unique_ptr<Entry>> entries_;  // in the order queued
    std::unordered_map<std::string, Entry*> byName_;
    std::size_t next_ = 0;       // first entry a worker may not have begun
    std::size_t heldBytes_ = 0;  // results not yet taken
    bool stop_ = false;
    std::vector<std::thread> threads_;
};
