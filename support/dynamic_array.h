// DynamicArray: growable array of plain records, moved and copied bytewise.
#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

// Elements are never constructed or destroyed: T must be a plain record or value. The array owns
// only its storage.
template <typename T>
class DynamicArray {
  static_assert(std::is_trivially_copyable_v<T>, "DynamicArray moves its elements bytewise");

public:
  T* Data = nullptr;  // null while Size is 0
  int Size = 0;       // elements allocated
  int NumItems = 0;   // elements in use
  int SizeInc = 16;   // growth step of Add

  DynamicArray() = default;
  ~DynamicArray() { std::free(Data); }
  DynamicArray(const DynamicArray&) = delete;
  DynamicArray& operator=(const DynamicArray&) = delete;

  DynamicArray& Add(T value) {
    if (NumItems >= Size) Resize(Size + SizeInc);
    std::memcpy(static_cast<void*>(Data + NumItems), &value, sizeof(T));
    NumItems++;
    return *this;
  }

  int Resize(int n) {
    if (n < 0) n = 0;
    T* nd = nullptr;
    if (n > 0) {
      nd = static_cast<T*>(std::malloc(sizeof(T) * size_t(n)));
      if (nd == nullptr) throw std::bad_alloc();
      int keep = Size < n ? Size : n;
      if (keep > 0) std::memcpy(static_cast<void*>(nd), Data, sizeof(T) * size_t(keep));
    }
    std::free(Data);
    Data = nd;
    Size = n;
    if (NumItems > n) NumItems = n;
    return NumItems;
  }

  void DeleteAll(bool free_storage) {
    NumItems = 0;
    if (free_storage) Resize(0);
  }

  void Delete(int i) {
    if (i < 0 || i >= NumItems) return;
    std::memmove(static_cast<void*>(Data + i), Data + i + 1, sizeof(T) * size_t(NumItems - i - 1));
    NumItems--;
  }

  operator T*() const { return Data; }
  int GetSize() const { return Size; }
};
