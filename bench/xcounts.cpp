// SPDX-License-Identifier: MIT
// Counts a program's X requests and round trips, loaded into it with LD_PRELOAD. It stands
// in front of libxcb's functions that send requests (Qt's own requests, and Xlib's, which go
// out in batches through xcb_writev) and of those that wait for a reply, passes every call
// on unchanged, and adds to counters in the file the X watcher names in XCOUNTS_FILE.
//
// A round trip is counted for a wait on a request that was not yet on its way when the
// previous round trip began: waiting on the replies of a batch sent together costs one
// round trip, not one per reply. A request check costs one unless a later reply already
// showed that the request was done.

#include "XCounts.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace {

XCounts fallbackCounts;
XCounts* counts = &fallbackCounts;

// Request numbers, kept as libxcb's 32-bit sequence numbers.
std::mutex sequenceLock;
uint32_t lastIssued = 0;    // the last request handed to libxcb
uint32_t lastInFlight = 0;  // the last request that was sent when the latest round trip began
uint32_t lastCompleted = 0; // the last request known to be done by the server
bool anyRoundTrip = false;

// libxcb's send functions call one another; only the outermost call is a request.
thread_local int sendDepth = 0;
thread_local int waitDepth = 0;

bool isAfter(uint32_t a, uint32_t b)
{
    return int32_t(a - b) > 0;
}

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void openCounts()
{
    const char* path = std::getenv(xCountsFileVariable);
    if (!path)
        return;
    const int file = ::open(path, O_RDWR | O_CLOEXEC);
    if (file < 0)
        return;
    void* shared = ::mmap(nullptr, sizeof(XCounts), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    ::close(file);
    if (shared != MAP_FAILED)
        counts = static_cast<XCounts*>(shared);
}

class Nesting
{
public:
    explicit Nesting(int& depth) : m_depth(depth), m_outermost(depth++ == 0) {}
    ~Nesting() { --m_depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    bool outermost() const { return m_outermost; }

private:
    int& m_depth;
    bool m_outermost;
};

// Counted by how far the request numbers moved, so that the requests libxcb sends on its
// own (the one that learns a request check's outcome) count too.
void sent(uint32_t sequence)
{
    const std::lock_guard lock(sequenceLock);
    if (isAfter(sequence, lastIssued)) {
        counts->requests += sequence - lastIssued;
        lastIssued = sequence;
    }
}

void sentBatch(uint64_t requests)
{
    const std::lock_guard lock(sequenceLock);
    counts->requests += requests;
    lastIssued += uint32_t(requests);
}

// Before waiting for the reply to `request`.
void waitingForReply(uint32_t request)
{
    const std::lock_guard lock(sequenceLock);
    ++counts->replyWaits;
    if (!anyRoundTrip || isAfter(request, lastInFlight)) {
        ++counts->roundTrips;
        anyRoundTrip = true;
        // The wait sends everything queued, so all of it is on its way from now on.
        lastInFlight = isAfter(request, lastIssued) ? request : lastIssued;
    }
}

void replied(uint32_t request)
{
    const std::lock_guard lock(sequenceLock);
    if (isAfter(request, lastCompleted))
        lastCompleted = request;
}

// Before checking the outcome of `request`, which has no reply: libxcb asks the server
// with a request of its own (counted here, as it is sent) unless a later reply showed the
// request done.
void checking(uint32_t request)
{
    const std::lock_guard lock(sequenceLock);
    ++counts->replyWaits;
    if (!isAfter(request, lastCompleted))
        return;
    ++counts->roundTrips;
    anyRoundTrip = true;
    if (isAfter(request, lastIssued))
        lastIssued = request;
    ++counts->requests;
    lastInFlight = ++lastIssued;
    lastCompleted = lastInFlight;
}

} // namespace

extern "C" {

unsigned int xcb_send_request(xcb_connection_t* c, int flags, struct iovec* vector,
                              const xcb_protocol_request_t* request)
{
    static const auto real = next<decltype(&xcb_send_request)>("xcb_send_request");
    const Nesting nesting(sendDepth);
    const unsigned int sequence = real(c, flags, vector, request);
    if (nesting.outermost())
        sent(sequence);
    return sequence;
}

uint64_t xcb_send_request64(xcb_connection_t* c, int flags, struct iovec* vector, const xcb_protocol_request_t* request)
{
    static const auto real = next<decltype(&xcb_send_request64)>("xcb_send_request64");
    const Nesting nesting(sendDepth);
    const uint64_t sequence = real(c, flags, vector, request);
    if (nesting.outermost())
        sent(uint32_t(sequence));
    return sequence;
}

unsigned int xcb_send_request_with_fds(xcb_connection_t* c, int flags, struct iovec* vector,
                                       const xcb_protocol_request_t* request, unsigned int num_fds, int* fds)
{
    static const auto real = next<decltype(&xcb_send_request_with_fds)>("xcb_send_request_with_fds");
    const Nesting nesting(sendDepth);
    const unsigned int sequence = real(c, flags, vector, request, num_fds, fds);
    if (nesting.outermost())
        sent(sequence);
    return sequence;
}

uint64_t xcb_send_request_with_fds64(xcb_connection_t* c, int flags, struct iovec* vector,
                                     const xcb_protocol_request_t* request, unsigned int num_fds, int* fds)
{
    static const auto real = next<decltype(&xcb_send_request_with_fds64)>("xcb_send_request_with_fds64");
    const Nesting nesting(sendDepth);
    const uint64_t sequence = real(c, flags, vector, request, num_fds, fds);
    if (nesting.outermost())
        sent(uint32_t(sequence));
    return sequence;
}

// Xlib hands over its queued requests here; it can do so from inside a send of libxcb's,
// when libxcb takes the connection back, so this is counted apart from the sends.
int xcb_writev(xcb_connection_t* c, struct iovec* vector, int count, uint64_t requests)
{
    static const auto real = next<decltype(&xcb_writev)>("xcb_writev");
    const int result = real(c, vector, count, requests);
    sentBatch(requests);
    return result;
}

void* xcb_wait_for_reply(xcb_connection_t* c, unsigned int request, xcb_generic_error_t** e)
{
    static const auto real = next<decltype(&xcb_wait_for_reply)>("xcb_wait_for_reply");
    const Nesting nesting(waitDepth);
    if (nesting.outermost())
        waitingForReply(request);
    void* reply = real(c, request, e);
    if (nesting.outermost())
        replied(request);
    return reply;
}

void* xcb_wait_for_reply64(xcb_connection_t* c, uint64_t request, xcb_generic_error_t** e)
{
    static const auto real = next<decltype(&xcb_wait_for_reply64)>("xcb_wait_for_reply64");
    const Nesting nesting(waitDepth);
    if (nesting.outermost())
        waitingForReply(uint32_t(request));
    void* reply = real(c, request, e);
    if (nesting.outermost())
        replied(uint32_t(request));
    return reply;
}

xcb_generic_error_t* xcb_request_check(xcb_connection_t* c, xcb_void_cookie_t cookie)
{
    static const auto real = next<decltype(&xcb_request_check)>("xcb_request_check");
    const Nesting nesting(waitDepth);
    if (nesting.outermost())
        checking(cookie.sequence);
    return real(c, cookie);
}

} // extern "C"
