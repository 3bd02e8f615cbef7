#include "engine/graphics/image_prefetch.h"

#include <algorithm>
#include <cstdlib>

int ImagePrefetch::DefaultWorkers() {
#ifdef __EMSCRIPTEN__
    return 0;  // the browser build has no threads
#else
    // A worker for every core but the taking thread's, which decodes too
    // when it would wait; more than four only fight over memory bandwidth.
    // Each worker's malloc arena also keeps some of the pixels it freed.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores <= 1 ? 0 : int(std::min(cores - 1, 4u));
#endif
}

ImagePrefetch::ImagePrefetch(std::size_t budgetBytes, int workers)
    : budget_(budgetBytes), workerCount_(std::max(workers, 0)) {}

ImagePrefetch::~ImagePrefetch() { Clear(); }

void ImagePrefetch::Add(const std::string& name, void* data, std::size_t size) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (byName_.count(name)) {
        std::free(data);
        return;
    }
    auto e = std::make_unique<Entry>();
    e->name = name;
    e->data = data;
    e->size = size;
    byName_[name] = e.get();
    entries_.push_back(std::move(e));
    stop_ = false;
    // Workers are started as work comes, and wait for more until stopped.
    if (threads_.size() < std::size_t(workerCount_)) threads_.emplace_back([this] { Work(); });
    workCv_.notify_one();
}

void ImagePrefetch::Decode(Entry& e, std::unique_lock<std::mutex>& lock) {
    e.state = State::Decoding;
    lock.unlock();
    const bool ok = DecodeImage(e.data, e.size, &e.image);
    std::free(e.data);
    e.data = nullptr;
    lock.lock();
    e.state = ok ? State::Done : State::Failed;
    if (ok) heldBytes_ += e.image.argb.size() * sizeof(std::uint32_t);
}

ImagePrefetch::Entry* ImagePrefetch::NextQueued() {
    while (next_ < entries_.size() && entries_[next_]->state != State::Queued) ++next_;
    return next_ < entries_.size() ? entries_[next_].get() : nullptr;
}

void ImagePrefetch::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        Entry* e = heldBytes_ < budget_ ? NextQueued() : nullptr;
        if (!e) {
            workCv_.wait(lock);
            continue;
        }
        Decode(*e, lock);
        doneCv_.notify_all();
    }
}

ImagePrefetch::Taken ImagePrefetch::Take(const std::string& name, DecodedImage* out) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto it = byName_.find(name);
    if (it == byName_.end()) return Taken::NotQueued;
    Entry& e = *it->second;
    byName_.erase(it);
    // No worker has begun it (or there are none): sooner done here than
    // waited for, and never stuck behind a full budget.
    if (e.state == State::Queued) Decode(e, lock);
    // While a worker finishes it, the next one waiting is decoded here
    // rather than the thread left idle.
    while (e.state == State::Decoding) {
        if (Entry* other = NextQueued()) {
            Decode(*other, lock);
            doneCv_.notify_all();
        } else {
            doneCv_.wait(lock);
        }
    }
    const bool ok = e.state == State::Done;
    if (ok) {
        heldBytes_ -= e.image.argb.size() * sizeof(std::uint32_t);
        *out = std::move(e.image);
    }
    e.image = DecodedImage{};
    workCv_.notify_all();
    // Everything taken: the workers have nothing left to do.
    if (byName_.empty()) StopLocked(lock);
    return ok ? Taken::Decoded : Taken::Failed;
}

void ImagePrefetch::StopLocked(std::unique_lock<std::mutex>& lock) {
    stop_ = true;
    workCv_.notify_all();
    std::vector<std::thread> threads;
    threads.swap(threads_);
    lock.unlock();
    for (std::thread& t : threads) t.join();
    lock.lock();
    // Workers only ever hold entries they have begun, and have finished them.
    for (auto& e : entries_) std::free(e->data);
    entries_.clear();
    byName_.clear();
    next_ = 0;
    heldBytes_ = 0;
}

void ImagePrefetch::Clear() {
    std::unique_lock<std::mutex> lock(mutex_);
    StopLocked(lock);
}

std::size_t ImagePrefetch::Queued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return byName_.size();
}
