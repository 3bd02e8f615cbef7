// JPEG 2000 textures through OpenJPEG, decoded from memory.
#include <openjpeg.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/engine_impl.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/image_io.h"

namespace {

struct MemoryStream {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos;
};

// At the end of the data it returns (OPJ_SIZE_T)-1, OpenJPEG's end-of-stream value. Otherwise it
// copies as much of the request as remains.
OPJ_SIZE_T StreamRead(void* buffer, OPJ_SIZE_T bytes, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    if (s->pos >= s->size) return OPJ_SIZE_T(-1);
    OPJ_SIZE_T n = std::min<OPJ_SIZE_T>(bytes, s->size - s->pos);
    std::memcpy(buffer, s->data + s->pos, n);
    s->pos += n;
    return n;
}

// A backward skip past the start is refused. A forward skip past the end moves to the end and
// reports -1.
OPJ_OFF_T StreamSkip(OPJ_OFF_T bytes, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    if (bytes < 0) {
        if (std::size_t(-bytes) > s->pos) return -1;
        s->pos -= std::size_t(-bytes);
        return bytes;
    }
    if (std::size_t(bytes) > s->size - s->pos) {
        s->pos = s->size;
        return -1;
    }
    s->pos += std::size_t(bytes);
    return bytes;
}

OPJ_BOOL StreamSeek(OPJ_OFF_T offset, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    // Seeking exactly to the end is allowed; anything beyond it or negative is refused.
    if (offset < 0 || std::size_t(offset) > s->size) return OPJ_FALSE;
    s->pos = std::size_t(offset);
    return OPJ_TRUE;
}

// Swallows every OpenJPEG message.
void Quiet(const char*, void*) {}

// A component we can read sample y * width + x from for the whole image.
bool FullComponent(const opj_image_comp_t& c, OPJ_UINT32 width,
                   OPJ_UINT32 height) {
    // The component must be unsubsampled and have data, with at least width * height samples, so
    // index y * width + x never runs past it.
    return c.dx == 1 && c.dy == 1 && c.data &&
           std::uint64_t(c.w) * c.h >= std::uint64_t(width) * height;
}

// What the header alone tells: whether the picture can be shown and may be
// decoded at all.
Jpeg2000Result CheckHeader(const opj_image_t& image) {
    // x1 and y1 serve as width and height.
    if (image.x1 == 0 || image.y1 == 0 || !image.comps) return Jpeg2000Result::NoImage;
    // Fewer than three components (for example greyscale) cannot be shown.
    if (image.numcomps < 3) return Jpeg2000Result::Unsupported;
    // A fourth component is checked as alpha only when there are exactly four; beyond that only
    // the colour three are used.
    const OPJ_UINT32 used = image.numcomps == 4 ? 4 : 3;
    for (OPJ_UINT32 c = 0; c < used; ++c) {
        const opj_image_comp_t& comp = image.comps[c];
        if (comp.dx != 1 || comp.dy != 1 || (c < 3 && comp.sgnd)) return Jpeg2000Result::Unsupported;
    }
    // The size is checked last, after the layout is known to be usable.
    if (!ImageSizeAllowed(image.x1, image.y1)) return Jpeg2000Result::TooLarge;
    return Jpeg2000Result::Image;
}

// The decoded components as ARGB.
Jpeg2000Result Convert(const opj_image_t& image, DecodedImage* out) {
    const OPJ_UINT32 width = image.x1, height = image.y1;
    // Repeats the layout checks now that the sample data exists, since the header alone could not
    // show it.
    bool supported = image.numcomps >= 3;
    for (OPJ_UINT32 c = 0; supported && c < 3; ++c)
        supported = FullComponent(image.comps[c], width, height) && image.comps[c].sgnd == 0;
    const bool alpha = image.numcomps == 4;
    // The alpha samples are read like the others, so they must be there.
    if (supported && alpha) supported = FullComponent(image.comps[3], width, height);
    if (!supported) return Jpeg2000Result::Unsupported;

    const OPJ_INT32* r = image.comps[0].data;
    const OPJ_INT32* g = image.comps[1].data;
    const OPJ_INT32* b = image.comps[2].data;
    const OPJ_INT32* a = alpha ? image.comps[3].data : nullptr;
    out->width = int(width);
    out->height = int(height);
    out->format = gpu::Format::A8R8G8B8;
    out->argb.resize(std::size_t(width) * height);
    for (std::size_t i = 0; i < out->argb.size(); ++i) {
        // Only the low 8 bits of each sample are kept, so 300 becomes 44. Missing alpha is opaque.
        const std::uint32_t av = a ? std::uint32_t(a[i]) & 0xFF : 0xFF;
        out->argb[i] = av << 24 | (std::uint32_t(r[i]) & 0xFF) << 16 |
                       (std::uint32_t(g[i]) & 0xFF) << 8 | (std::uint32_t(b[i]) & 0xFF);
    }
    return Jpeg2000Result::Image;
}

[[noreturn]] void Fatal(EngineImpl& e, const char* message) {
    // Posts the message, then ends the process with status 1.
    e.PostError(message);
    std::exit(1);
}

}  // namespace

Jpeg2000Result DecodeJpeg2000(const void* data, std::size_t size, bool jp2,
                              DecodedImage* out) {
    if (!data || size == 0 || !out) return Jpeg2000Result::NoImage;
    opj_codec_t* codec = opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    if (!codec) return Jpeg2000Result::NoImage;
    opj_set_info_handler(codec, Quiet, nullptr);
    opj_set_warning_handler(codec, Quiet, nullptr);
    opj_set_error_handler(codec, Quiet, nullptr);
    opj_dparameters_t params;
    opj_set_default_decoder_parameters(&params);
    opj_image_t* image = nullptr;
    opj_stream_t* stream = nullptr;
    MemoryStream mem{static_cast<const unsigned char*>(data), size, 0};
    // A stream is made only if decoder setup succeeded; OPJ_TRUE makes it an input stream.
    if (opj_setup_decoder(codec, &params))
        stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    Jpeg2000Result result = Jpeg2000Result::NoImage;
    if (stream) {
        opj_stream_set_user_data(stream, &mem, nullptr);
        // Gives OpenJPEG the total length of the memory buffer.
        opj_stream_set_user_data_length(stream, size);
        opj_stream_set_read_function(stream, StreamRead);
        opj_stream_set_skip_function(stream, StreamSkip);
        opj_stream_set_seek_function(stream, StreamSeek);
        // If the header cannot be read, the result stays NoImage.
        if (opj_read_header(stream, codec, &image) && image) result = CheckHeader(*image);
        if (result == Jpeg2000Result::Image && image->numcomps > 4) {
            // Only colour is shown: the extra components are not decoded.
            const OPJ_UINT32 colour[] = {0, 1, 2};
            if (!opj_set_decoded_components(codec, 3, colour, OPJ_FALSE))
                result = Jpeg2000Result::NoImage;
        }
        if (result == Jpeg2000Result::Image) {
            // Both the decode and the end of decompression must succeed before conversion.
            if (opj_decode(codec, stream, image) && opj_end_decompress(codec, stream))
                result = Convert(*image, out);
            else
                result = Jpeg2000Result::NoImage;
        }
        opj_stream_destroy(stream);
    }
    // The image is freed on every path, whether or not it was decoded.
    if (image) opj_image_destroy(image);
    opj_destroy_codec(codec);
    return result;
}

TextureHandle Graphics::TextureLoadJpeg2000(const char* fileName, std::uint32_t,
                                            bool mipmap) {
    int type = ImageFileType(fileName);
    // Only types 0 and 1 get past this test.
    if (type < 0 || type > 2 || type == 2) {
        // No decoder for JPT streams (nor for names that are no JPEG 2000).
        e_.PostError("Can't create texture");
        return 0;
    }
    std::uint32_t size = 0;
    void* data = e_.Resource_Load(fileName, &size);
    // A failed load returns 0 without posting an error here.
    if (!data) return 0;
    TextureHandle tex = TextureFromJpeg2000(data, size, type, mipmap);
    // The file bytes are no longer needed once the texture holds the pixels.
    e_.Resource_Free(data);
    return tex;
}

TextureHandle Graphics::TextureFromJpeg2000(const void* data, std::size_t size,
                                            int type, bool mipmap) {
    // Only codestream and JP2 data are accepted, and only with a device.
    if ((type != 0 && type != 1) || !dev_) {
        e_.PostError("Can't create texture");
        return 0;
    }
    DecodedImage img;
    // NoImage posts an error and returns 0, while Unsupported and TooLarge end the process.
    switch (DecodeJpeg2000(data, size, type == 1, &img)) {
    case Jpeg2000Result::Image: break;
    case Jpeg2000Result::NoImage:
        e_.PostError("Can't create texture");
        return 0;
    case Jpeg2000Result::Unsupported: Fatal(e_, "Unsupported  JPEG2000 image");
    case Jpeg2000Result::TooLarge: Fatal(e_, "Can't create texture");
    }

    // Asks for 0 levels when mipmaps are wanted, else a single level.
    gpu::TexId tex = NewTexture(img.width, img.height, mipmap ? 0 : 1,
                                gpu::Format::A8R8G8B8, false);
    if (!tex) Fatal(e_, "Can't create texture");
    gpu::TextureDesc desc;
    if (!dev_->GetDesc(tex, &desc)) Fatal(e_, "Can't retrieve texture description");
    int pitch = 0;
    std::uint32_t* dst = dev_->Lock(tex, nullptr, false, &pitch);
    if (!dst) Fatal(e_, "Can't lock texture");
    // Pitch is in bytes and the texture may be larger than the picture, so rows are placed by
    // pitch and only the picture's width is copied.
    const std::size_t stride = std::size_t(pitch) / 4;
    for (int y = 0; y < img.height; ++y)
        std::memcpy(dst + y * stride, img.argb.data() + std::size_t(y) * img.width,
                    std::size_t(img.width) * 4);
    dev_->Unlock(tex);
    if (mipmap) dev_->GenerateMips(tex);
    // Keeps the picture's own size with the texture.
    AddRecord(tex, img.width, img.height);
    return tex;
}
