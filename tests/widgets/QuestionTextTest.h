// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The question texts as an editor reads them: the house style every text keeps, and the
// phrasings a review of the facts and the wording struck out.
class QuestionTextTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyTextKeepsTheHouseStyle_data();
    void everyTextKeepsTheHouseStyle();
    void struckPhrasingsStayOut_data();
    void struckPhrasingsStayOut();
};
