#pragma once
// Reference counting. An object starts with one reference owned by its creator; `autorelease`
// hands that reference to the pool, which releases it when the director drains it at the end of
// the frame. Parents retain children, the action manager retains running actions, caches retain
// what they cache. Factories (`create`) return autoreleased objects.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Ref {
  public:
    virtual ~Ref();
    void retain();
    void release();  // deletes the object when the count reaches zero
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_refCount; }

  protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

  private:
    unsigned m_refCount = 1;
};

class AutoreleasePool {
  public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    void clear();  // releases every object once, in the order they were added
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

  private:
    std::vector<Ref*> m_objects;
};

// A retaining handle for code that keeps a Ref outside the scene graph.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : m_p(p) {
        if (m_p) m_p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
    RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~RefPtr() {
        if (m_p) m_p->release();
    }
    RefPtr& operator=(RefPtr o) {
        std::swap(m_p, o.m_p);
        return *this;
    }
    T* get() const { return m_p; }
    operator T*() const { return m_p; }  // NOLINT: a handle stands in for the pointer it holds
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset(T* p = nullptr) { *this = RefPtr(p); }

  private:
    T* m_p = nullptr;
};

}  // namespace eng
