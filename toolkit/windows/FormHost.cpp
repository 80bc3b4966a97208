// SPDX-License-Identifier: MIT
#include "toolkit/windows/FormHost.h"

namespace tk {

namespace {

FormHost* g_host = nullptr;

} // namespace

FormHost* FormHost::current()
{
    return g_host;
}

FormHost::FormHost()
{
    g_host = this;
}

FormHost::~FormHost()
{
    // An older host's end leaves a newer one registered.
    if (g_host == this)
        g_host = nullptr;
}

} // namespace tk
