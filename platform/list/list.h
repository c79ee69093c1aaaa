#pragma once
// Lists of fixed-size items, addressed by 1-based position (0 = the last item,
// -1 = the first), with every position checked. A ListType that is empty is
// the "absent" list: every operation on it fails, counts read 0.
// A list is not locked; it belongs to one thread at a time. A large list's
// items lie in huge pages, so that a list of hundreds of megabytes fills
// without a page fault every four kilobytes.
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

namespace lst {

constexpr int END_OF_LIST = 0;
constexpr int FRONT_OF_LIST = -1;

constexpr int LIST_OK = 0;
constexpr int LIST_ERR_ABSENT = -1;    // no list
constexpr int LIST_ERR_POSITION = -2;  // position outside the list
constexpr int LIST_ERR_MEMORY = -3;    // allocation refused

class ItemList {
public:
    explicit ItemList(size_t itemSize) : itemSize_(itemSize) {}
    ~ItemList();
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;
    size_t itemSize() const { return itemSize_; }
    size_t count() const { return size_ / itemSize_; }
    size_t capacity() const { return capacity_ / itemSize_; }
    // Index (0-based) of a position for reading or replacing; -1 if outside.
    long indexOf(int position) const;
    int insert(const void* item, int position);
    // Appends an item of N bytes (the item size): with room in the block it
    // is one inlined copy, without the position arithmetic of insert(). Every
    // preparation appends once per output row.
    template <size_t N>
    int append(const void* item) {
        if (capacity_ - size_ < N) return insert(item, END_OF_LIST);
        std::memcpy(data_ + size_, item, N);
        size_ += N;
        return LIST_OK;
    }
    int get(void* out, int position) const;
    int replace(const void* item, int position);
    int remove(void* out, int position);
    int reserve(size_t items);
    void clear() { size_ = 0; }
    std::span<const std::byte> bytes() const { return {data_, size_}; }

private:
    // Moves the items into a block of at least the given size (a spare large
    // block only when it is at most twice that); false when refused.
    bool reallocate(size_t capacity);
    // Room for at least capacity bytes as the list fills: a large block grows
    // by remapping its pages or moves into the spare; false when refused.
    bool grow(size_t capacity);
    // Copies the items into block and frees the one they were in.
    void moveInto(std::byte* block, size_t capacity, bool mapped);
    // The same into a new block of the heap or a new mapping; false when refused.
    bool moveIntoNew(size_t capacity, bool mapping);

    // The items' bytes in a block of their own (not a vector: its element-wise
    // copies cost more per item than the work that makes the item).
    size_t itemSize_;
    std::byte* data_ = nullptr;
    size_t size_ = 0;      // bytes in use
    size_t capacity_ = 0;  // bytes of the block (whole huge pages for a large one)
    bool mapped_ = false;  // a large block: a mapping of its own, not the heap's
};

using ListType = std::shared_ptr<ItemList>;

// An empty ListType when itemSize is 0 or memory is refused.
ListType ListCreate(size_t itemSize);
int ListPreAllocate(const ListType& list, size_t items);
// position 0 (END_OF_LIST) appends; 1..count+1 inserts before that item;
// -1 (FRONT_OF_LIST) is position 1.
int ListInsertItem(const ListType& list, const void* item, int position);
int ListGetItem(const ListType& list, void* out, int position);
int ListReplaceItem(const ListType& list, const void* item, int position);
// out may be null.
int ListRemoveItem(const ListType& list, void* out, int position);
size_t ListNumItems(const ListType& list);
// The items the list holds before its next insert moves them.
size_t ListCapacity(const ListType& list);
size_t ListGetItemSize(const ListType& list);
void ListClear(const ListType& list);
// Leaves list absent.
void ListDispose(ListType& list);

// Read-only view of the items back to back, valid until the list changes.
std::span<const std::byte> ListItemBytes(const ListType& list);

// Typed access for records of exactly the list's item size.
template <class T>
std::span<const T> ListItemsAs(const ListType& list) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!list || list->itemSize() != sizeof(T)) return {};
    auto b = list->bytes();
    return {reinterpret_cast<const T*>(b.data()), b.size() / sizeof(T)};
}

template <class T>
int ListInsert(const ListType& list, const T& item, int position = END_OF_LIST) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!list || list->itemSize() != sizeof(T)) return LIST_ERR_ABSENT;
    if (position == END_OF_LIST) return list->append<sizeof(T)>(&item);
    return list->insert(&item, position);
}

template <class T>
int ListGet(const ListType& list, T& out, int position) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!list || list->itemSize() != sizeof(T)) return LIST_ERR_ABSENT;
    return list->get(&out, position);
}

}  // namespace lst
