/*
 * Counts references and deletes an object when its last one is released; the pool holds references
 * given up for later and releases them together in clear().
 */
#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    ENG_ASSERT(m_refCount > 0, "retain of an object that was already released");
    ++m_refCount;
}

void Ref::release() {
    ENG_ASSERT(m_refCount > 0, "release of an object that was already released");
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
    // Null is ignored. An object added twice is released twice.
    if (object) m_objects.push_back(object);
}

void AutoreleasePool::clear() {
    // Destructors may autorelease new objects; those wait for the next drain.
    std::vector<Ref*> objects;
    // The swap empties m_objects first, so additions made during the loop cannot disturb the
    // iteration.
    objects.swap(m_objects);
    for (Ref* object : objects) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace eng
