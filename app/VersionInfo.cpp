/*
 * Holds the program's descriptive strings as a table of key and value pairs. FileDescription and
 * ProductName both take Title, so they change together with it.
 */
#include "app/VersionInfo.h"

#include "quiz/Title.h"

const std::array<VersionString, 10>& versionStrings()
{
    // Built on the first call, then shared by each later one.
    static const std::array<VersionString, 10> table{{
        {"CompanyName", QStringLiteral("ORVANTEL ")},
        {"FileDescription", Title},
        {"FileVersion", QStringLiteral("1.0.0.0")},
        {"InternalName", QString()},
        {"LegalCopyright", QStringLiteral("© 2026 ORVANTEL")},
        {"LegalTrademarks", QString()},
        {"OriginalFilename", QString()},
        {"ProductName", Title},
        {"ProductVersion", QStringLiteral("1.0.0.0")},
        {"Comments", QStringLiteral("Иисус-Господь!")},
    }};
    return table;
}
