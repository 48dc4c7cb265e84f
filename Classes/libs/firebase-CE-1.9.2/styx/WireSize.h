#pragma once
// Wire sizes. minWireSize<T>() is the fewest bytes a value of a type can
// take: the list reader uses it to reject counts that the remaining bytes
// cannot hold before sizing anything (packet classes publish theirs as
// kMinWireSize). wireSize(value) is the exact size a value will take, so a
// frame is built in one allocation (packet classes have an overload each).

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace styx {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
constexpr size_t minWireSize() {
    if constexpr (std::is_same<T, bool>::value) {
        return 1;
    } else if constexpr (std::is_integral<T>::value) {
        return sizeof(T);
    } else if constexpr (std::is_same<T, std::string>::value) {
        return 2;  // the length alone
    } else if constexpr (IsVector<T>::value) {
        return 4;  // the count alone
    } else {
        return T::kMinWireSize;
    }
}

inline size_t wireSize(bool) { return 1; }
template <class T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0>
inline size_t wireSize(T) {
    return sizeof(T);
}
inline size_t wireSize(const std::string& value) { return 2 + (value.size() < 65535 ? value.size() : 65535); }
inline size_t wireSize(const std::vector<unsigned char>& bytes) { return 4 + bytes.size(); }
template <class T>
size_t wireSize(const std::vector<T>& list) {
    size_t n = 4;
    for (const T& element : list) n += wireSize(element);
    return n;
}

}  // namespace styx
