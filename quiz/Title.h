// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The program's title: the application title, and the start of every quiz window's caption.
inline const QString Title = QStringLiteral("Тиверон");
