#include "platform/list/list.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>

namespace lst {
namespace {
constexpr size_t kHugePage = size_t{2} << 20;
// A reservation of this much takes a mapping of its own; a smaller one stays
// on the ordinary heap.
constexpr size_t kReservedMappedFrom = 8 * kHugePage;
// A list that grows by appending takes a mapping of its own from this size on.
constexpr size_t kGrownMappedFrom = size_t{1} << 20;
// A growing list takes a spare of up to this many times its request: it has
// at least half the request in items already, and grows on by doubling, so
// such a spare holds its next doublings.
constexpr size_t kGrowthSpareRatio = 8;

// Large blocks are mappings of their own, so that a growing list's block is
// grown by remapping its pages (mremap) rather than by copying them into a
// fresh block: every page is then touched once, however often the list doubles.
size_t roundedToHugePages(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// A mapping of rounded bytes on a huge-page boundary, or null.
void* mapBlock(size_t rounded) {
    const size_t mapped = rounded + kHugePage;
    void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const auto at = reinterpret_cast<uintptr_t>(p);
    const uintptr_t aligned = (at + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > at) ::munmap(p, aligned - at);
    const uintptr_t end = at + mapped, blockEnd = aligned + rounded;
    if (end > blockEnd) ::munmap(reinterpret_cast<void*>(blockEnd), end - blockEnd);
    // Only advice: where the system has no huge pages the block is an ordinary one.
    ::madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void unmapBlock(void* p, size_t rounded) noexcept {
    if (p) ::munmap(p, rounded);
}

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

struct Block {
    void* bytes = nullptr;
    size_t size = 0;
};

// The spare block when it holds rounded bytes and is at most maxRatio times
// that, else nothing. For a reservation a spare that does not fit is given
// back (its successor is the block being allocated); a growing list leaves it
// for its next doublings.
Block takeSpare(size_t rounded, size_t maxRatio, bool giveBackUnfit) {
    SpareBlock& s = spare();
    Block stale, taken;
    {
        std::lock_guard lock(s.mutex);
        if (!s.block) return {};
        Block kept{s.block, s.bytes};
        if (s.bytes >= rounded && s.bytes / maxRatio <= rounded)
            taken = kept;
        else if (giveBackUnfit)
            stale = kept;
        else
            return {};
        s.block = nullptr;
        s.bytes = 0;
    }
    unmapBlock(stale.bytes, stale.size);
    return taken;
}

void keepSpare(void* p, size_t rounded) {
    ::madvise(p, rounded, MADV_FREE);
    SpareBlock& s = spare();
    Block previous;
    {
        std::lock_guard lock(s.mutex);
        previous = {s.block, s.bytes};
        s.block = p;
        s.bytes = rounded;
    }
    unmapBlock(previous.bytes, previous.size);
}

// Frees a block of a list's items: a mapping (of bytes, as granted) becomes
// the spare, a block of the heap goes back to it.
void releaseItemBytes(void* p, size_t bytes, bool mapped) noexcept {
    if (mapped)
        keepSpare(p, bytes);
    else
        ::operator delete(p);
}
}  // namespace

long ItemList::indexOf(int position) const {
    long n = static_cast<long>(count());
    if (n == 0) return -1;
    if (position == END_OF_LIST) return n - 1;
    if (position == FRONT_OF_LIST) return 0;
    if (position < 1 || position > n) return -1;
    return position - 1;
}

ItemList::~ItemList() {
    if (data_) releaseItemBytes(data_, capacity_, mapped_);
}

void ItemList::moveInto(std::byte* block, size_t capacity, bool mapped) {
    if (data_) {
        if (size_ > 0) std::memcpy(block, data_, size_);
        releaseItemBytes(data_, capacity_, mapped_);
    }
    data_ = block;
    capacity_ = capacity;
    mapped_ = mapped;
}

bool ItemList::moveIntoNew(size_t capacity, bool mapping) {
    auto* block = static_cast<std::byte*>(mapping ? mapBlock(capacity) : ::operator new(capacity, std::nothrow));
    if (!block) return false;
    moveInto(block, capacity, mapping);
    return true;
}

bool ItemList::reallocate(size_t capacity) {
    if (capacity < kReservedMappedFrom) return moveIntoNew(capacity, false);
    // An exact request wastes no more than half of a spare.
    const size_t rounded = roundedToHugePages(capacity);
    if (const Block reused = takeSpare(rounded, 2, true); reused.bytes) {
        moveInto(static_cast<std::byte*>(reused.bytes), reused.size, true);
        return true;
    }
    return moveIntoNew(rounded, true);
}

bool ItemList::grow(size_t capacity) {
    if (capacity < kGrownMappedFrom) return moveIntoNew(capacity, false);
    const size_t rounded = roundedToHugePages(capacity);
    // The previous large list's pages are touched already: they take the
    // items as soon as they hold the list's next doublings.
    if (const Block reused = takeSpare(rounded, kGrowthSpareRatio, false); reused.bytes) {
        moveInto(static_cast<std::byte*>(reused.bytes), reused.size, true);
        return true;
    }
    if (!mapped_) return moveIntoNew(rounded, true);
    // The pages move with their mapping; only the new end is fresh.
    void* moved = ::mremap(data_, capacity_, rounded, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) return false;
    ::madvise(moved, rounded, MADV_HUGEPAGE);
    data_ = static_cast<std::byte*>(moved);
    capacity_ = rounded;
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
        if (!grow(std::max(2 * capacity_, size_ + itemSize_))) return LIST_ERR_MEMORY;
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
