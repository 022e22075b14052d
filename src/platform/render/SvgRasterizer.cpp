#include "platform/render/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "platform/Log.h"
#include "platform/render/ImageFile.h"

namespace lexiloop {

// Draws an SVG file through librsvg onto a Cairo surface of the requested size, then converts the
// premultiplied pixels to straight alpha in a PixelBuffer. A size without area, a refused size, an
// unreadable file or a failed drawing gives an empty buffer, all but the first with a log line.
PixelBuffer SvgRasterizer::Rasterize(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // Checked before the file is parsed or a surface of this size is allocated.
    if (std::string tooLarge; !ImageFile::SizeAllowed(path, {width, height}, tooLarge)) {
        Log::Error("[SvgRasterizer] Cannot draw " + tooLarge);
        return {};
    }
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        Log::Error(std::string("[SvgRasterizer] Cannot read ") + path + ": " + std::string(error ? error->message : "unknown error"));
        if (error) g_error_free(error);
        return {};
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    PixelBuffer out;
    if (!ok) {
        Log::Error(std::string("[SvgRasterizer] Cannot draw ") + path + ": " + std::string(error ? error->message : "unknown error"));
        if (error) g_error_free(error);
    } else {
        // Finishes pending drawing before the surface's memory is read directly.
        cairo_surface_flush(surface);
        out = PixelBuffer(width, height);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            // The stride counts bytes and may exceed width * 4, so the offset is added before the
            // cast to pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                // Cairo stores premultiplied native-endian ARGB.
                const std::uint32_t p = row[x];
                const int a = static_cast<int>(p >> 24);
                auto un = [a](std::uint32_t c) {
                    // Undoes the premultiplication, rounding to nearest: colour 64 at alpha 128
                    // gives (16320 + 64) / 128 = 128. Alpha 0 would divide by zero, so it gives
                    // black.
                    return static_cast<std::uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
                };
                out.Set(x, y, {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), static_cast<std::uint8_t>(a)});
            }
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace lexiloop
