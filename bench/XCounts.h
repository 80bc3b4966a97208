// SPDX-License-Identifier: MIT
#pragma once
// The X traffic counters the request counter (xcounts.so, loaded into the measured program)
// keeps in a small file it shares with the X watcher, which reads them at its marks.

#include <atomic>
#include <cstdint>

struct XCounts
{
    // Requests sent: libxcb's own, Qt's and those of Xlib, which go out in batches.
    std::atomic<uint64_t> requests;
    // Calls that wait for a reply or for a request's outcome.
    std::atomic<uint64_t> replyWaits;
    // Waits for a request that went out after the previous round trip began: each one
    // makes the program stop for a reply the server has not yet been asked for.
    std::atomic<uint64_t> roundTrips;
};

static_assert(std::atomic<uint64_t>::is_always_lock_free, "the counters are shared between processes");

// The environment variable that names the shared file to the request counter.
inline constexpr const char* xCountsFileVariable = "XCOUNTS_FILE";
