// Pictures decoded ahead on worker threads, for loads the caller has said
// are coming: the files are read on the caller's thread (the resource
// layer is not shared), decoded by workers while the caller goes on, and
// taken by name when the load comes. What no one takes is only dropped.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/graphics/image_io.h"

class ImagePrefetch {
public:
    // Decoded pixels waiting to be taken are held to `budgetBytes`; workers
    // past it wait. `workers` 0 decodes everything on the taking thread.
    explicit ImagePrefetch(std::size_t budgetBytes = kDefaultBudget, int workers = DefaultWorkers());
    ~ImagePrefetch();
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    // Queues a file's bytes (from malloc; freed here) for decoding under
    // `name`. A name already queued keeps its first bytes.
    void Add(const std::string& name, void* data, std::size_t size);

    enum class Taken { NotQueued, Decoded, Failed };
    // The picture queued under `name`: waits for a worker that has begun
    // it, or decodes it here if none has. Each name is taken once.
    Taken Take(const std::string& name, DecodedImage* out);

    // Drops everything not taken and stops the workers.
    void Clear();

    std::size_t Queued() const;

    static constexpr std::size_t kDefaultBudget = std::size_t(48) << 20;
    static int DefaultWorkers();

private:
    enum class State { Queued, Decoding, Done, Failed };
    struct Entry {
        std::string name;
        void* data = nullptr;
        std::size_t size = 0;
        State state = State::Queued;
        DecodedImage image;
    };

    void Work();
    // The first entry no one has begun, or null.
    Entry* NextQueued();
    // Decodes a queued entry's bytes with the lock let go meanwhile, and
    // frees them.
    void Decode(Entry& e, std::unique_lock<std::mutex>& lock);
    void StopLocked(std::unique_lock<std::mutex>& lock);

    const std::size_t budget_;
    const int workerCount_;
    mutable std::mutex mutex_;
    std::condition_variable workCv_;  // work queued, budget freed, or stop
    std::condition_variable doneCv_;  // a decode finished
    std::vector<std::unique_ptr<Entry>> entries_;  // in the order queued
    std::unordered_map<std::string, Entry*> byName_;
    std::size_t next_ = 0;         // first entry a worker may not have begun
    std::size_t heldBytes_ = 0;    // decoded, not yet taken
    bool stop_ = false;
    std::vector<std::thread> threads_;
};
