// Textures and render targets.
#include <cstring>

#include "engine/core/engine_impl.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/image_io.h"

namespace {

// Smallest power of two that is at least v, counting up from 1: 100 gives 128, 128 stays 128, and
// any v of 1 or less gives 1.
int RoundUpPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Handles above 0xFFFFFFFE become 0xFFFFFFFF; every smaller handle converts directly to the same
// number.
gpu::TexId ToTexId(TextureHandle tex) {
    return tex > 0xFFFFFFFEu ? 0xFFFFFFFFu : gpu::TexId(tex);
}

}  // namespace

// Returns 0 without a device, for a non-positive size, or when either side exceeds the device
// maximum. On devices that need powers of two the rounded size is what gets created, so a 100 by
// 60 request becomes 128 by 64; the requested size survives only through AddRecord.
gpu::TexId Graphics::NewTexture(int width, int height, int levels,
                                gpu::Format format, bool renderTarget) {
    if (!dev_ || width <= 0 || height <= 0) return 0;
    int max = dev_->MaxTextureSize();
    if (width > max || height > max) return 0;
    if (dev_->RequiresPow2()) {
        width = RoundUpPow2(width);
        height = RoundUpPow2(height);
    }
    return dev_->CreateTexture(width, height, levels, format, renderTarget);
}

// Keeps the image's own size per texture id, overwriting any earlier entry for that id; the size
// getters read it with sourceSize set and TextureFree erases it.
void Graphics::AddRecord(gpu::TexId tex, int width, int height) {
    records_[tex] = SourceSize{width, height};
}

// A single-level 32-bit texture that is not a render target. No size record is added, so its
// source size reads as 0.
TextureHandle Graphics::TextureCreate(int width, int height) {
    gpu::TexId tex = NewTexture(width, height, 1, gpu::Format::A8R8G8B8, false);
    if (!tex) {
        e_.PostError("Can't create texture");
        return 0;
    }
    return tex;
}

gpu::TexId Graphics::TextureFromImage(const DecodedImage& img, bool mipmap) {
    int levels = mipmap ? 0 : 1;
    // The file's own format first, then plain 32-bit.
    gpu::TexId tex = NewTexture(img.width, img.height, levels, img.format, false);
    // The image's own format is tried first; when that fails and it is not already 32-bit,
    // creation is retried in A8R8G8B8.
    if (!tex && img.format != gpu::Format::A8R8G8B8)
        tex = NewTexture(img.width, img.height, levels, gpu::Format::A8R8G8B8,
                         false);
    if (!tex) return 0;
    int pitch = 0;
    // pitch comes back as the row length in bytes, which can exceed width times 4, so the rows are
    // copied one by one.
    std::uint32_t* dst = dev_->Lock(tex, nullptr, false, &pitch);
    // A failed lock releases the texture just created before returning 0.
    if (!dst) {
        dev_->ReleaseTexture(tex);
        return 0;
    }
    // Row stride in 32-bit pixels, while source rows are packed at img.width pixels: with width
    // 100 and pitch 512 the stride is 128 and each copy writes 400 bytes.
    std::size_t stride = std::size_t(pitch) / 4;
    for (int y = 0; y < img.height; ++y)
        std::memcpy(dst + y * stride, img.argb.data() + std::size_t(y) * img.width,
                    std::size_t(img.width) * 4);
    dev_->Unlock(tex);
    // Mip levels are generated only after the unlock, from the copied top level.
    if (mipmap) dev_->GenerateMips(tex);
    return tex;
}

// size 0 means fileName is a resource name; a nonzero size means fileName points to size bytes of
// an encoded image in memory.
TextureHandle Graphics::TextureLoad(const char* fileName, std::uint32_t size,
                                    bool mipmap) {
    if (!fileName) return 0;
    // For data in memory the "name" is the file's bytes: never read past
    // them, and never hand them on as a file name.
    int type = size ? ImageFileType(fileName, size) : ImageFileType(fileName);
    // Types 0 to 2 go to the JPEG 2000 loader only for named files; from memory they end in the
    // error.
    if (type >= 0 && type <= 2) {
        if (size == 0) return TextureLoadJpeg2000(fileName, size, mipmap);
        e_.PostError("Can't create texture");
        return 0;
    }

    DecodedImage img;
    auto taken = ImagePrefetch::Taken::NotQueued;
    // Only named loads consult the prefetcher, and only while a prefetch list exists; each take
    // frees a place in the queue, which ReadAhead refills.
    if (size == 0 && !prefetchNames_.empty()) {
        taken = prefetch_.Take(fileName, &img);
        ReadAhead();
    }
    bool decoded = taken == ImagePrefetch::Taken::Decoded;
    // A name that is queued but did not decode skips this block, so it is not read again here and
    // ends in the error below.
    if (taken == ImagePrefetch::Taken::NotQueued) {
        const void* data = fileName;
        std::uint32_t length = size;
        void* loaded = nullptr;
        if (size == 0) {
            loaded = e_.Resource_Load(fileName, &length);
            if (!loaded) return 0;
            data = loaded;
        }
        decoded = dev_ && DecodeImage(data, length, &img);
        // The loaded resource is freed whether or not decoding succeeded, since img now holds its
        // own pixels.
        if (loaded) e_.Resource_Free(loaded);
    }
    const gpu::TexId tex = decoded && dev_ ? TextureFromImage(img, mipmap) : 0;
    if (!tex) {
        e_.PostError("Can't create texture");
        return 0;
    }
    // Records the decoded image's size, not the device texture's possibly rounded one.
    AddRecord(tex, img.width, img.height);
    return tex;
}

// Replaces any earlier list: queued work is dropped and the cursor reset before the new names are
// copied in; empty names and JPEG 2000 files are skipped.
void Graphics::TexturePrefetch(const char* const* fileNames, int count) {
    prefetch_.Clear();
    prefetchNames_.clear();
    prefetchNext_ = 0;
    // Without a worker thread reading ahead would only hold the bytes longer.
    if (!fileNames || count <= 0 || ImagePrefetch::DefaultWorkers() == 0) return;
    for (int i = 0; i < count; ++i) {
        const char* name = fileNames[i];
        if (!name || !name[0]) continue;
        const int type = ImageFileType(name);
        if (type >= 0 && type <= 2) continue;  // JPEG 2000 has its own reader
        prefetchNames_.emplace_back(name);
    }
    // Starts the first reads; the rest are queued as TextureLoad takes images.
    ReadAhead();
}

void Graphics::ReadAhead() {
    // A few pictures ahead keep every worker busy; more would only hold
    // decoded pixels that no texture has taken yet.
    const std::size_t ahead = std::size_t(ImagePrefetch::DefaultWorkers()) + 1;
    // Keeps at most one more image queued than there are workers, so three workers give up to
    // four. The cursor only moves forward, so each name is read once, and an unreadable file is
    // passed over without an error.
    while (prefetchNext_ < prefetchNames_.size() && prefetch_.Queued() < ahead) {
        const std::string& name = prefetchNames_[prefetchNext_++];
        std::uint32_t length = 0;
        if (void* data = e_.res.LoadQuietly(name.c_str(), &length))
            prefetch_.Add(name, data, length);
    }
}

void Graphics::TextureFree(TextureHandle tex) {
    gpu::TexId id = ToTexId(tex);
    // The record is erased even for handle 0, but only a non-zero handle with a device is
    // released.
    records_.erase(id);
    if (tex && dev_) dev_->ReleaseTexture(id);
}

// With sourceSize the recorded image size is returned, 0 when there is no record; otherwise the
// device's actual, possibly rounded, width.
int Graphics::TextureGetWidth(TextureHandle tex, bool sourceSize) {
    gpu::TexId id = ToTexId(tex);
    if (sourceSize) {
        auto it = records_.find(id);
        return it == records_.end() ? 0 : it->second.width;
    }
    gpu::TextureDesc desc;
    if (!dev_ || !dev_->GetDesc(id, &desc)) return 0;
    return desc.width;
}

int Graphics::TextureGetHeight(TextureHandle tex, bool sourceSize) {
    gpu::TexId id = ToTexId(tex);
    if (sourceSize) {
        auto it = records_.find(id);
        return it == records_.end() ? 0 : it->second.height;
    }
    gpu::TextureDesc desc;
    if (!dev_ || !dev_->GetDesc(id, &desc)) return 0;
    return desc.height;
}

std::uint32_t* Graphics::TextureLock(TextureHandle tex, bool readOnly, int left,
                                     int top, int width, int height) {
    gpu::TexId id = ToTexId(tex);
    gpu::TextureDesc desc;
    if (!dev_ || !dev_->GetDesc(id, &desc)) return nullptr;
    // Only 32-bit formats are locked, since the caller gets 32-bit pixels.
    if (!gpu::FormatIs32Bit(desc.format)) return nullptr;
    gpu::LockRect rect{left, top, left + width, top + height};
    // A zero width or height locks the whole texture; otherwise (10, 20, 30, 40) locks from (10,
    // 20) to (40, 60).
    bool useRect = width != 0 && height != 0;
    std::uint32_t* p = dev_->Lock(id, useRect ? &rect : nullptr, readOnly, nullptr);
    if (!p) {
        e_.PostError("Can't lock texture");
        return nullptr;
    }
    return p;
}

void Graphics::TextureUnlock(TextureHandle tex) {
    if (dev_) dev_->Unlock(ToTexId(tex));
}

// ---------------------------------------------------------------------------
// Render targets

TargetHandle Graphics::TargetCreate(int width, int height, bool zbuffer) {
    // The render target uses the active display format. The record is linked at the head of
    // targets_ and its address is the handle.
    auto* t = new TargetRecord;
    t->tex = NewTexture(width, height, 1, ActiveParams().format, true);
    if (!t->tex) {
        e_.PostError("Can't create render target texture");
        delete t;
        return 0;
    }
    gpu::TextureDesc desc;
    // Width and height come from the device, so they hold any rounded size, and the depth surface
    // is made to match it.
    dev_->GetDesc(t->tex, &desc);
    t->width = desc.width;
    t->height = desc.height;
    if (zbuffer) {
        t->depth = dev_->CreateDepthSurface(t->width, t->height);
        if (!t->depth) {
            dev_->ReleaseTexture(t->tex);
            e_.PostError("Can't create render target depth buffer");
            delete t;
            return 0;
        }
        t->wantDepth = true;
    }
    t->next = targets_;
    targets_ = t;
    return reinterpret_cast<TargetHandle>(t);
}

void Graphics::TargetFree(TargetHandle target) {
    // Walking by pointer-to-link unlinks the head and a later record the same way; an unknown
    // handle returns with no effect.
    TargetRecord** link = &targets_;
    while (*link && reinterpret_cast<TargetHandle>(*link) != target)
        link = &(*link)->next;
    TargetRecord* t = *link;
    if (!t) return;
    // Batched draws are flushed into the target first, then the back buffer is bound, with its
    // depth surface when bbDepth_ is set, and currentTarget_ is set to kStaleTarget so it no
    // longer equals the freed handle.
    if (currentTarget_ == target) {
        // Never leave the device drawing into a released surface.
        FlushBatch(false);
        dev_->SetRenderTarget(0, bbDepth_ ? gpu::kBackBufferDepth : 0);
        currentTarget_ = kStaleTarget;
    }
    *link = t->next;
    if (t->tex) dev_->ReleaseTexture(t->tex);
    if (t->depth) dev_->ReleaseDepthSurface(t->depth);
    delete t;
}

TextureHandle Graphics::TargetGetTexture(TargetHandle target) {
    // A null handle returns 0 without searching the list.
    TargetRecord* t = target ? FindTarget(target) : nullptr;
    return t ? t->tex : 0;
}
