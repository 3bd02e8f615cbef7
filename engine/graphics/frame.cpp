// The device's life, the projection and view transform, clipping and the
// frame brackets.
#include <algorithm>

#include "engine/core/engine_impl.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/image_io.h"

// Owns the graphics device's life and the frame brackets around drawing. InitGraphics creates the
// device, picks the full screen format and builds both present parameter sets, then
// CreateVolatileResources makes render target textures and the vertex and index buffers.
// RestoreDevice releases those, resets the device with ActiveParams() and builds them again; mode
// switches, resizes and vsync changes all go through it. BeginScene handles a lost device,
// switches render target, resets projection and view, and locks the vertex buffer that the batch
// code fills until EndScene flushes and presents. deviceReady_ gates most calls, and a non-null
// vertArray_ marks a scene in progress.
Graphics::Graphics(EngineImpl& engine) : e_(engine) {}

Graphics::~Graphics() { ReleaseGraphics(); }

// Orders formats by quality, 0 for unknown; ranks 1 to 3 count as 16 bits, so X1R5G5B5 gives 16
// bpp and X8R8G8B8 gives 32.
int Graphics::FormatRank(gpu::Format f) {
    switch (f) {
    case gpu::Format::R5G6B5: return 1;
    case gpu::Format::X1R5G5B5: return 2;
    case gpu::Format::A1R5G5B5: return 3;
    case gpu::Format::X8R8G8B8: return 4;
    case gpu::Format::A8R8G8B8: return 5;
    default: return 0;
    }
}

void Graphics::SetBppFromFormat(gpu::Format f) {
    e_.screenBpp = FormatRank(f) < 4 ? 16 : 32;
}

// Windowed mode draws at canvas size, full screen at screen size.
void Graphics::ActiveSize(int* w, int* h) const {
    if (activeWindowed_) {
        *w = e_.canvasWidth;
        *h = e_.canvasHeight;
    } else {
        *w = e_.screenWidth;
        *h = e_.screenHeight;
    }
}

bool Graphics::InitGraphics() {
    // A second call tears down the old device and its textures first.
    if (dev_) ReleaseGraphics();
    dev_ = gpu::CreateDevice(e_.window);
    if (!dev_) {
        e_.PostError("Can't create D3D interface");
        return false;
    }

    gpu::AdapterInfo id = dev_->Identifier();
    e_.System_Log("D3D Driver: %s", id.driver.c_str());
    e_.System_Log("Description: %s", id.description.c_str());
    e_.System_Log("Version: %d.%d.%d.%d", id.version[0], id.version[1],
                  id.version[2], id.version[3]);

    gpu::DisplayMode desktop;
    if (!dev_->DesktopMode(&desktop) || desktop.format == gpu::Format::None) {
        e_.PostError("Can't determine desktop video mode");
        // Only windowed mode needs the desktop format; full screen continues with None in the
        // windowed parameters.
        if (e_.windowed) return false;
        desktop.format = gpu::Format::None;
    }

    // The fallback rate is what SelfPaceHz reports.
    refreshHz_ = desktop.refresh > 0 ? desktop.refresh : 60;

    // Vertical sync follows STATE_FPS -1 in both modes, so a windowed game
    // asking for it does not spin unpaced.
    bool vsync = e_.fpsSetting == -1;
    ppWindowed_ = gpu::PresentParams{e_.canvasWidth, e_.canvasHeight,
                                     desktop.format, true, e_.zbuffer, vsync};

    fullModeFormat_ = gpu::Format::None;
    int bestRank = 0;
    // Keeps the highest ranked format among modes of the exact screen size; a 16 bpp request skips
    // the 32-bit ranks, so with R5G6B5 and X1R5G5B5 listed, X1R5G5B5 wins.
    for (const gpu::DisplayMode& m : dev_->Modes()) {
        if (m.width != e_.screenWidth || m.height != e_.screenHeight) continue;
        int rank = FormatRank(m.format);
        if (e_.screenBpp == 16 && rank > 3) continue;
        if (rank > bestRank) {
            bestRank = rank;
            fullModeFormat_ = m.format;
        }
    }
    if (fullModeFormat_ == gpu::Format::None) {
        e_.PostError("Can't find appropriate full screen video mode");
        // A windowed game carries on without a full screen mode; SwitchWindowed then refuses to
        // switch.
        if (!e_.windowed) return false;
    }
    ppFull_ = gpu::PresentParams{e_.screenWidth, e_.screenHeight,
                                 fullModeFormat_, false, e_.zbuffer, vsync};

    activeWindowed_ = e_.windowed;
    // activeWindowed_ must be set first because ActiveParams() reads it.
    SetBppFromFormat(ActiveParams().format);

    if (!dev_->Create(ActiveParams())) {
        e_.PostError("Can't create D3D device");
        return false;
    }
    deviceReady_ = true;

    ApplyWindowStyle();

    int w, h;
    ActiveSize(&w, &h);
    e_.System_Log("Mode: %d x %d x %s\n", w, h,
                  gpu::FormatName(fullModeFormat_));

    // No scene is open until BeginScene locks the buffer.
    vertArray_ = nullptr;
    SyncQuadCursor();
    records_.clear();
    currentTarget_ = 0;
    BuildProjection(w, h);
    view_ = gpu::Matrix::Identity();

    if (!CreateVolatileResources()) return false;
    Clear(0);
    return true;
}

bool Graphics::CreateVolatileResources() {
    bbDepth_ = e_.zbuffer;

    // Render targets come back with their sizes and without content.
    for (TargetRecord* t = targets_; t; t = t->next) {
        // Target records outlive a reset; only their device objects are made again, at the stored
        // size and the active format.
        if (!t->tex)
            t->tex = dev_->CreateTexture(t->width, t->height, 1,
                                         ActiveParams().format, true);
        if (t->wantDepth && !t->depth)
            t->depth = dev_->CreateDepthSurface(t->width, t->height);
    }

    if (!dev_->CreateVertexBuffer(4000)) {
        e_.PostError("Can't create D3D vertex buffer");
        return false;
    }
    if (!dev_->CreateIndexBuffer(6000)) {
        e_.PostError("Can't create D3D index buffer");
        return false;
    }
    std::uint16_t* idx = dev_->LockIndexBuffer();
    if (!idx) {
        e_.PostError("Can't lock D3D index buffer");
        return false;
    }
    // Quad q uses vertices 4q to 4q+3 as triangles (n, n+1, n+2) and (n+2, n+3, n); quad 2 gives
    // 8, 9, 10, 10, 11, 8. 1000 quads of 6 fill the 6000 indices.
    for (int q = 0; q < 1000; ++q) {
        std::uint16_t n = std::uint16_t(q * 4);
        std::uint16_t* p = idx + q * 6;
        p[0] = n;
        p[1] = std::uint16_t(n + 1);
        p[2] = std::uint16_t(n + 2);
        p[3] = std::uint16_t(n + 2);
        p[4] = std::uint16_t(n + 3);
        p[5] = n;
    }
    dev_->UnlockIndexBuffer();

    // The device state set here must match the cached curBlend_ and curTexture_, since
    // ApplyBlendMode and ChangeBatch only send differences.
    dev_->SetBlendInvSrcAlpha(true);
    dev_->SetColorAdd(false);
    dev_->SetLinearFilter(e_.textureFilter);

    nPrim_ = 0;
    curPrim_ = PRIM_QUADS;
    curBlend_ = BLEND_DEFAULT;
    curTexture_ = 0;
    SyncQuadCursor();
    dev_->SetTexture(0);

    dev_->SetTransforms(view_, proj_);
    return true;
}

void Graphics::ReleaseVolatileResources() {
    // Unlike ReleaseGraphics, the records stay in the list so CreateVolatileResources can rebuild
    // them.
    for (TargetRecord* t = targets_; t; t = t->next) {
        if (t->tex) dev_->ReleaseTexture(t->tex);
        if (t->depth) dev_->ReleaseDepthSurface(t->depth);
        t->tex = 0;
        t->depth = 0;
    }
    vertArray_ = nullptr;
    nPrim_ = 0;
    SyncQuadCursor();
    dev_->ReleaseIndexBuffer();
    dev_->ReleaseVertexBuffer();
}

bool Graphics::RestoreDevice() {
    if (!dev_ || !deviceReady_) return false;
    // Device objects must be released before Reset, then made again afterwards.
    ReleaseVolatileResources();
    dev_->Reset(ActiveParams());
    // The reset device draws to the screen with a full viewport: give it the
    // projection of that size, or the first frames would use a stale one.
    currentTarget_ = 0;
    int w, h;
    ActiveSize(&w, &h);
    BuildProjection(w, h);
    if (!CreateVolatileResources()) return false;
    // The game's restore callback runs last, and its result becomes the return value.
    if (e_.gfxRestoreFunc) return e_.gfxRestoreFunc();
    return true;
}

void Graphics::ReleaseGraphics() {
    // Prefetch state is dropped even when no device exists.
    prefetch_.Clear();
    prefetchNames_.clear();
    prefetchNext_ = 0;
    if (!dev_) {
        deviceReady_ = false;
        return;
    }
    // Texture records and render target records are freed here, before the buffers and finally the
    // device itself.
    for (auto& [tex, size] : records_) dev_->ReleaseTexture(tex);
    records_.clear();
    while (targets_) {
        TargetRecord* t = targets_;
        targets_ = t->next;
        if (t->tex) dev_->ReleaseTexture(t->tex);
        if (t->depth) dev_->ReleaseDepthSurface(t->depth);
        delete t;
    }
    vertArray_ = nullptr;
    nPrim_ = 0;
    SyncQuadCursor();
    dev_->ReleaseIndexBuffer();
    dev_->ReleaseVertexBuffer();
    dev_.reset();
    deviceReady_ = false;
    currentTarget_ = 0;
}

void Graphics::ApplyWindowStyle() {
    if (!e_.window) return;
    platform::Rect r;
    if (activeWindowed_) {
        r = e_.windowedRect;
        // An empty saved rectangle falls back to one at the origin with the mode's size.
        if (r.Width() <= 0 || r.Height() <= 0)
            r = platform::Rect{0, 0, e_.canvasWidth, e_.canvasHeight};
    } else {
        r = e_.fullscreenRect;
        if (r.Width() <= 0 || r.Height() <= 0)
            r = platform::Rect{0, 0, e_.screenWidth, e_.screenHeight};
    }
    e_.window->ApplyStyle(!activeWindowed_, r);
}

void Graphics::SwitchWindowed(bool windowed) {
    // Refused before the device is ready, while a scene is open, or for a child window.
    if (!deviceReady_ || vertArray_ || e_.parentWindow) return;
    if (windowed == activeWindowed_) {
        e_.windowed = windowed;
        return;
    }
    // Without both formats the other mode cannot be built, so the setting snaps back to the active
    // mode.
    if (ppWindowed_.format == gpu::Format::None ||
        ppFull_.format == gpu::Format::None) {
        e_.windowed = activeWindowed_;  // the request is ignored
        return;
    }
    // The client rectangle is saved before going full screen so the window can return to it.
    if (!windowed && e_.window) e_.windowedRect = e_.window->GetClientRect();
    e_.windowed = windowed;
    activeWindowed_ = windowed;
    SetBppFromFormat(ActiveParams().format);
    RestoreDevice();
    ApplyWindowStyle();
}

void Graphics::ResizeChildWindow(int width, int height) {
    if (!e_.parentWindow || !deviceReady_) return;
    // The new size goes into the windowed parameters before RestoreDevice resets with them.
    ppWindowed_.width = width;
    ppWindowed_.height = height;
    e_.canvasWidth = width;
    e_.canvasHeight = height;
    if (activeWindowed_)
        BuildProjection(width, height);
    else
        BuildProjection(e_.screenWidth, e_.screenHeight);
    RestoreDevice();
}

void Graphics::ApplyTextureFilter() {
    if (!deviceReady_) return;
    // Queued primitives are drawn with the old filter before it changes.
    FlushBatch(false);
    dev_->SetLinearFilter(e_.textureFilter);
}

void Graphics::FpsChanged(int oldValue, int newValue) {
    if (!deviceReady_ || vertArray_) return;
    // Only a change between negative and non-negative settings resets the device; 0 to -1 resets,
    // 30 to 60 does not.
    if ((oldValue < 0) == (newValue < 0)) return;
    bool vsync = newValue == -1;
    ppWindowed_.vsync = vsync;
    ppFull_.vsync = vsync;
    RestoreDevice();
}

// Reports the refresh rate only when vsync is requested and the device's presents are not paced;
// otherwise 0.
int Graphics::SelfPaceHz() const {
    if (!deviceReady_ || e_.fpsSetting != -1 || dev_->PresentsPaced())
        return 0;
    return refreshHz_;
}

void Graphics::Snapshot(const char* path) {
    if (!deviceReady_ || !path) return;
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    if (!dev_->ReadBackBuffer(&pixels, &w, &h)) return;
    // Only the A8R8G8B8 format writes an alpha channel.
    bool alpha = ActiveParams().format == gpu::Format::A8R8G8B8;
    WriteBmp(path, pixels.data(), w, h, alpha);
}

// ---------------------------------------------------------------------------
// Projection, view, clipping

void Graphics::BuildProjection(int width, int height) {
    // Flips y so 0 is the top row, moves the origin down by the height, and shifts by half a pixel
    // to match pixel coordinates.
    proj_ = gpu::Matrix::Scaling(1.0f, -1.0f, 1.0f) *
            gpu::Matrix::Translation(-0.5f, float(height) + 0.5f, 0.0f) *
            gpu::Matrix::OrthoOffCenterLH(0.0f, float(width), 0.0f,
                                          float(height), 0.0f, 1.0f);
}

Graphics::TargetRecord* Graphics::FindTarget(TargetHandle target) const {
    // Handles are record addresses, but only one found in the list is used, so an unknown handle
    // gives null.
    for (TargetRecord* t = targets_; t; t = t->next)
        if (reinterpret_cast<TargetHandle>(t) == target) return t;
    return nullptr;
}

void Graphics::SetClipping(int x, int y, int w, int h) {
    if (!deviceReady_) return;
    int tw, th;
    TargetRecord* t = currentTarget_ ? FindTarget(currentTarget_) : nullptr;
    if (t) {
        tw = t->width;
        th = t->height;
    } else {
        ActiveSize(&tw, &th);
    }
    gpu::Viewport vp;
    // A zero width resets the viewport to the whole target.
    if (w == 0) {
        vp = gpu::Viewport{0, 0, tw, th, 0.0f, 1.0f};
    } else {
        // Clamps to the target: on a 640-wide target, x = -10 with w = 50 gives x = 0, w = 40, and
        // x = 620 with w = 50 gives w = 20.
        if (x < 0) {
            w += x;
            x = 0;
        }
        if (y < 0) {
            h += y;
            y = 0;
        }
        if (x + w > tw) w = tw - x;
        if (y + h > th) h = th - y;
        vp = gpu::Viewport{x, y, w, h, 0.0f, 1.0f};
    }
    // Queued primitives are drawn under the old viewport before it changes.
    FlushBatch(false);
    if (vp.width <= 0 || vp.height <= 0) {
        // Nothing of the target is left: hide everything instead of
        // building a projection out of a zero-sized box.
        vp.width = std::max(vp.width, 0);
        vp.height = std::max(vp.height, 0);
        dev_->SetViewport(vp);
        return;
    }
    dev_->SetViewport(vp);
    // The projection covers only the viewport rectangle, so coordinates stay in target pixels.
    proj_ = gpu::Matrix::Scaling(1.0f, -1.0f, 1.0f) *
            gpu::Matrix::Translation(-0.5f, 0.5f, 0.0f) *
            gpu::Matrix::OrthoOffCenterLH(
                float(vp.x), float(vp.x + vp.width),
                -float(vp.y + vp.height), -float(vp.y), 0.0f, 1.0f);
    dev_->SetTransforms(view_, proj_);
}

void Graphics::SetTransform(float x, float y, float dx, float dy, float rot,
                            float hscale, float vscale) {
    // A zero vertical scale resets to identity.
    if (vscale == 0.0f) {
        view_ = gpu::Matrix::Identity();
    } else {
        // Moves the pivot (x, y) to the origin, scales, rotates by -rot, then places it at (x +
        // dx, y + dy).
        view_ = gpu::Matrix::Translation(-x, -y, 0.0f) *
                gpu::Matrix::Scaling(hscale, vscale, 1.0f) *
                gpu::Matrix::RotationZ(-rot) *
                gpu::Matrix::Translation(x + dx, y + dy, 0.0f);
    }
    // view_ is kept without a device, but reaches it only once the device is ready.
    if (!deviceReady_) return;
    FlushBatch(false);
    dev_->SetTransforms(view_, proj_);
}

// ---------------------------------------------------------------------------
// Frame brackets

bool Graphics::BeginScene(TargetHandle target) {
    if (!deviceReady_) return false;
    gpu::CoopLevel level = dev_->TestCooperativeLevel();
    // A lost device cannot draw yet, so the frame is skipped.
    if (level == gpu::CoopLevel::Lost) return false;
    if (level == gpu::CoopLevel::NotReset) {
        // The desktop format may have changed while the device was lost, so windowed parameters
        // are read again before the reset.
        if (activeWindowed_) {
            gpu::DisplayMode desk;
            if (!dev_->DesktopMode(&desk) ||
                desk.format == gpu::Format::None) {
                e_.PostError("Can't determine desktop video mode");
                return false;
            }
            ppWindowed_.format = desk.format;
            SetBppFromFormat(desk.format);
        }
        if (!RestoreDevice()) return false;
    }

    // A locked buffer means BeginScene already ran without EndScene.
    if (vertArray_) {
        e_.PostError("Gfx_BeginScene: Scene is already being rendered");
        return false;
    }

    if (target != currentTarget_) {
        TargetRecord* t = nullptr;
        bool ok;
        if (target) {
            t = FindTarget(target);
            ok = t && t->tex && dev_->SetRenderTarget(t->tex, t->depth);
        } else {
            // Target 0 is the back buffer, with its depth surface only when the z-buffer is on.
            ok = dev_->SetRenderTarget(0, bbDepth_ ? gpu::kBackBufferDepth : 0);
        }
        if (!ok) {
            e_.PostError("Gfx_BeginScene: Can't set render target");
            return false;
        }
        // Depth testing follows whether the chosen target has depth.
        dev_->SetDepthTest(t ? t->depth != 0 : e_.zbuffer);
        if (t) {
            BuildProjection(t->width, t->height);
        } else {
            int w, h;
            ActiveSize(&w, &h);
            BuildProjection(w, h);
        }
        // A new target starts with an identity view and a projection of its own size.
        view_ = gpu::Matrix::Identity();
        dev_->SetTransforms(view_, proj_);
        currentTarget_ = target;
    }

    dev_->BeginScene();
    vertArray_ = reinterpret_cast<Vertex*>(dev_->LockVertexBuffer());
    SyncQuadCursor();
    // Without a locked buffer nothing can be queued, so the scene is closed at once.
    if (!vertArray_) {
        dev_->EndScene();
        return false;
    }
    return true;
}

void Graphics::EndScene() {
    if (!vertArray_) return;
    // Flushing with true leaves the buffer unlocked and vertArray_ null, ending the scene for
    // BeginScene's check.
    FlushBatch(true);
    dev_->EndScene();
    // Only drawing to the screen is presented; a render target keeps its content.
    if (currentTarget_ == 0) dev_->Present();
}

void Graphics::Clear(std::uint32_t color) {
    if (!deviceReady_) return;
    bool depth;
    // Depth is cleared only when the current target has a depth surface.
    if (currentTarget_) {
        TargetRecord* t = FindTarget(currentTarget_);
        depth = t && t->depth;
    } else {
        depth = e_.zbuffer;
    }
    dev_->Clear(color, depth);
}
