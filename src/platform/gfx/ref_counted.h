#pragma once
// Reference counting of device objects: the owner that made an object calls
// Release when it is done, as every device object is released explicitly.
#include <atomic>
#include <memory>

namespace platform::gfx {

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    void AddRef() { m_refs.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; the object is deleted with the last. Returns the
    // references left.
    int Release()
    {
        const int left = m_refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~RefCounted() = default;

private:
    std::atomic<int> m_refs{1};
};

// Counts the objects a device made that are still alive, so that releasing
// the device can tell whether something was left behind.
class LiveCounter {
public:
    LiveCounter() : m_count(std::make_shared<std::atomic<int>>(0)) {}
    std::shared_ptr<std::atomic<int>> Share() const { return m_count; }
    int Count() const { return m_count->load(); }

private:
    std::shared_ptr<std::atomic<int>> m_count;
};

// Held by a made object: counts it in while it lives.
class LiveToken {
public:
    explicit LiveToken(std::shared_ptr<std::atomic<int>> count) : m_count(std::move(count))
    {
        if (m_count) m_count->fetch_add(1);
    }
    ~LiveToken()
    {
        if (m_count) m_count->fetch_sub(1);
    }
    LiveToken(const LiveToken&) = delete;
    LiveToken& operator=(const LiveToken&) = delete;

private:
    std::shared_ptr<std::atomic<int>> m_count;
};

}  // namespace platform::gfx
