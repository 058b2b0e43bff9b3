#include "platform/device/ImageMemory.h"

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = 2 * 1024 * 1024;
// Below this much the rounding up to a huge page wastes more than it saves.
constexpr std::size_t kLeastBytes = 1024 * 1024;

struct Mapping {
    void* start;
    std::size_t length;
};

const cairo_user_data_key_t kMappingKey{};

void Unmap(void* data)
{
    auto* mapping = static_cast<Mapping*>(data);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

// length bytes aligned to a huge page, or null.
void* MapAligned(std::size_t length)
{
    void* reserved = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved == MAP_FAILED)
        return nullptr;
    const auto first = reinterpret_cast<std::uintptr_t>(reserved);
    const std::uintptr_t start = (first + kHugePage - 1) & ~(kHugePage - 1);
    if (start > first)
        munmap(reserved, start - first);
    if (const std::size_t after = first + kHugePage - start)
        munmap(reinterpret_cast<void*>(start + length), after);
    madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

}  // namespace

cairo_surface_t* CreateImageSurface(cairo_format_t format, int width, int height)
{
    const int stride = cairo_format_stride_for_width(format, width);
    const std::size_t bytes = stride > 0 && height > 0 ? static_cast<std::size_t>(stride) * height : 0;
    if (bytes < kLeastBytes)
        return cairo_image_surface_create(format, width, height);
    auto* mapping = new Mapping{nullptr, (bytes + kHugePage - 1) & ~(kHugePage - 1)};
    mapping->start = MapAligned(mapping->length);
    if (!mapping->start) {
        delete mapping;
        return cairo_image_surface_create(format, width, height);
    }
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(mapping->start), format, width, height, stride);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_set_user_data(surface, &kMappingKey, mapping, Unmap) == CAIRO_STATUS_SUCCESS)
        return surface;
    cairo_surface_destroy(surface);
    Unmap(mapping);
    return cairo_image_surface_create(format, width, height);
}
