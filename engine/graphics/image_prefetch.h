// Pictures decoded ahead on worker threads, for loads the caller has said
// are coming: the files are read on the caller's thread (the resource
// layer is not shared), decoded by workers while the caller goes on, and
// taken by name when the load comes. What no one takes is only dropped.
#pragma once

#include <cstddef>
#include <string>

#include "engine/graphics/image_io.h"
#include "platform/threads/work_ahead.h"

class ImagePrefetch {
public:
    // Decoded pixels waiting to be taken are held to `budgetBytes`; workers
    // past it wait. `workers` 0 decodes everything on the taking thread.
    explicit ImagePrefetch(std::size_t budgetBytes = kDefaultBudget, int workers = DefaultWorkers())
        : work_(budgetBytes, workers) {}

    // Queues a file's bytes (from malloc; freed here) for decoding under
    // `name`. A name already queued keeps its first bytes.
    void Add(const std::string& name, void* data, std::size_t size);

    enum class Taken { NotQueued, Decoded, Failed };
    // The picture queued under `name`: waits for a worker that has begun
    // it, or decodes it here if none has. Each name is taken once.
    Taken Take(const std::string& name, DecodedImage* out);

    // Drops everything not taken and stops the workers.
    void Clear() { work_.Clear(); }

    std::size_t Queued() const { return work_.Queued(); }

    static constexpr std::size_t kDefaultBudget = std::size_t(48) << 20;
    static int DefaultWorkers() { return WorkAhead::DefaultWorkers(); }

private:
    WorkAhead work_;
};
