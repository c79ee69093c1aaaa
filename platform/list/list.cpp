#include "platform/list/list.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace lst {
namespace {
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kHugeFrom = 8 * kHugePage;  // smaller lists stay on the ordinary heap

// The last large block released, kept for the next large list. The viewer
// disposes an analysis's list right before it prepares the next one, and the
// kernel clears every fresh page at its first touch: for a list of hundreds
// of megabytes that costs more than the preparation itself. MADV_FREE lets
// the system take the pages back whenever it needs them; until then they are
// reused as they are.
struct SpareBlock {
    std::mutex mutex;
    void* block = nullptr;
    size_t bytes = 0;
};

SpareBlock& spare() {
    static SpareBlock s;
    return s;
}

size_t roundedToHugePages(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// The spare block when it fits without wasting more than half of it, else
// null (and a spare that does not fit is given back: its successor is the
// block being allocated).
void* takeSpare(size_t rounded) {
    SpareBlock& s = spare();
    void* stale = nullptr;
    void* taken = nullptr;
    {
        std::lock_guard lock(s.mutex);
        if (!s.block) return nullptr;
        if (s.bytes >= rounded && s.bytes / 2 <= rounded)
            taken = s.block;
        else
            stale = s.block;
        s.block = nullptr;
        s.bytes = 0;
    }
    std::free(stale);
    return taken;
}

void keepSpare(void* p, size_t rounded) {
    ::madvise(p, rounded, MADV_FREE);
    SpareBlock& s = spare();
    void* previous;
    {
        std::lock_guard lock(s.mutex);
        previous = s.block;
        s.block = p;
        s.bytes = rounded;
    }
    std::free(previous);
}
}  // namespace

void* allocateItemBytes(size_t bytes) {
    if (bytes < kHugeFrom) return ::operator new(bytes);
    const size_t rounded = roundedToHugePages(bytes);
    if (void* reused = takeSpare(rounded)) return reused;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (!p) throw std::bad_alloc();
    // Only advice: where the system has no huge pages the block is an ordinary one.
    ::madvise(p, rounded, MADV_HUGEPAGE);
    return p;
}

void releaseItemBytes(void* p, size_t bytes) noexcept {
    if (bytes < kHugeFrom)
        ::operator delete(p);
    else
        keepSpare(p, roundedToHugePages(bytes));
}

long ItemList::indexOf(int position) const {
    long n = static_cast<long>(count());
    if (n == 0) return -1;
    if (position == END_OF_LIST) return n - 1;
    if (position == FRONT_OF_LIST) return 0;
    if (position < 1 || position > n) return -1;
    return position - 1;
}

ItemList::~ItemList() {
    if (data_) releaseItemBytes(data_, capacity_);
}

bool ItemList::reallocate(size_t capacity) {
    std::byte* block;
    try {
        block = static_cast<std::byte*>(allocateItemBytes(capacity));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (data_) {
        if (size_ > 0) std::memcpy(block, data_, size_);
        releaseItemBytes(data_, capacity_);
    }
    data_ = block;
    capacity_ = capacity;
    return true;
}

int ItemList::insert(const void* item, int position) {
    long n = static_cast<long>(count());
    long at;
    if (position == END_OF_LIST)
        at = n;
    else if (position == FRONT_OF_LIST)
        at = 0;
    else if (position >= 1 && position <= n + 1)
        at = position - 1;
    else
        return LIST_ERR_POSITION;
    if (capacity_ - size_ < itemSize_) {
        // Doubling, as a vector grows, keeps appending linear.
        if (capacity_ > SIZE_MAX / 2 - itemSize_) return LIST_ERR_MEMORY;
        if (!reallocate(std::max(2 * capacity_, size_ + itemSize_))) return LIST_ERR_MEMORY;
    }
    const size_t offset = static_cast<size_t>(at) * itemSize_;
    if (offset < size_) std::memmove(data_ + offset + itemSize_, data_ + offset, size_ - offset);
    std::memcpy(data_ + offset, item, itemSize_);
    size_ += itemSize_;
    return LIST_OK;
}

int ItemList::get(void* out, int position) const {
    long i = indexOf(position);
    if (i < 0) return LIST_ERR_POSITION;
    std::memcpy(out, data_ + i * static_cast<long>(itemSize_), itemSize_);
    return LIST_OK;
}

int ItemList::replace(const void* item, int position) {
    long i = indexOf(position);
    if (i < 0) return LIST_ERR_POSITION;
    std::memcpy(data_ + i * static_cast<long>(itemSize_), item, itemSize_);
    return LIST_OK;
}

int ItemList::remove(void* out, int position) {
    long i = indexOf(position);
    if (i < 0) return LIST_ERR_POSITION;
    const size_t offset = static_cast<size_t>(i) * itemSize_;
    if (out) std::memcpy(out, data_ + offset, itemSize_);
    std::memmove(data_ + offset, data_ + offset + itemSize_, size_ - offset - itemSize_);
    size_ -= itemSize_;
    return LIST_OK;
}

int ItemList::reserve(size_t items) {
    if (items > SIZE_MAX / 2 / itemSize_) return LIST_ERR_MEMORY;
    const size_t bytes = items * itemSize_;
    if (bytes <= capacity_) return LIST_OK;
    return reallocate(bytes) ? LIST_OK : LIST_ERR_MEMORY;
}

ListType ListCreate(size_t itemSize) {
    if (itemSize == 0) return nullptr;
    return std::shared_ptr<ItemList>(new (std::nothrow) ItemList(itemSize));
}

int ListPreAllocate(const ListType& list, size_t items) { return list ? list->reserve(items) : LIST_ERR_ABSENT; }

int ListInsertItem(const ListType& list, const void* item, int position) {
    return list ? list->insert(item, position) : LIST_ERR_ABSENT;
}

int ListGetItem(const ListType& list, void* out, int position) {
    return list ? list->get(out, position) : LIST_ERR_ABSENT;
}

int ListReplaceItem(const ListType& list, const void* item, int position) {
    return list ? list->replace(item, position) : LIST_ERR_ABSENT;
}

int ListRemoveItem(const ListType& list, void* out, int position) {
    return list ? list->remove(out, position) : LIST_ERR_ABSENT;
}

size_t ListNumItems(const ListType& list) { return list ? list->count() : 0; }

size_t ListCapacity(const ListType& list) { return list ? list->capacity() : 0; }

size_t ListGetItemSize(const ListType& list) { return list ? list->itemSize() : 0; }

void ListClear(const ListType& list) {
    if (list) list->clear();
}

void ListDispose(ListType& list) { list.reset(); }

std::span<const std::byte> ListItemBytes(const ListType& list) {
    return list ? list->bytes() : std::span<const std::byte>{};
}

}  // namespace lst
