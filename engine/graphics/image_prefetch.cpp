/*
 * Wraps WorkAhead jobs around DecodeImage. Add turns a malloc'd file buffer into a job that
 * decodes it into a Picture, or yields null on failure. Take turns WorkAhead's outcome into
 * ImagePrefetch's own and moves the decoded pixels out to the caller.
 */
#include "engine/graphics/image_prefetch.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Picture final : WorkAhead::Result {
    DecodedImage image;
    // Size of the decoded ARGB pixels.
    std::size_t Bytes() const override { return image.argb.size() * sizeof(std::uint32_t); }
};

}  // namespace

void ImagePrefetch::Add(const std::string& name, void* data, std::size_t size) {
    // Shared so the job stays copyable; freed when decoded or dropped.
    std::shared_ptr<void> bytes(data, std::free);
    work_.Add(name, [bytes = std::move(bytes), size]() mutable -> std::unique_ptr<WorkAhead::Result> {
        auto picture = std::make_unique<Picture>();
        const bool ok = DecodeImage(bytes.get(), size, &picture->image);
        // The file bytes are released as soon as decoding ends, so only the decoded pixels stay
        // held.
        bytes.reset();
        if (!ok) return nullptr;
        return picture;
    });
}

ImagePrefetch::Taken ImagePrefetch::Take(const std::string& name, DecodedImage* out) {
    std::unique_ptr<WorkAhead::Result> result;
    switch (work_.Take(name, &result)) {
    case WorkAhead::Taken::NotQueued: return Taken::NotQueued;
    case WorkAhead::Taken::Failed: return Taken::Failed;
    case WorkAhead::Taken::Done: break;
    }
    *out = std::move(static_cast<Picture&>(*result).image);
    return Taken::Decoded;
}
