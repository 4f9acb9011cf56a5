/*
 * Checks that MonthEvaluationPeriod turns a month, a year and a number of months to step back into
 * the first and last day of the resulting month.
 */
#include "domain/config/evaluation_period.h"

#include <gtest/gtest.h>

#include <string>

namespace vlx {
namespace {

// Lets the checks compare Text, so they need no equality operator for CalendarDate.
Text Date(const CalendarDate& date) { return FormatDateLong(date); }

TEST(MonthEvaluationPeriodTest, GivesTheWholeMonthSteppingBackOverTheYear) {
  const struct {
    int month;
    int year;
    int monthsBack;
    CalendarDate begin;
    // Dates are day, month, year. January 1992 back 11 crosses the year to February 1991, ending
    // on the 28th; 2000 is a leap year, 1900 and 2100 are not.
    CalendarDate end;
  } cases[] = {
      {1, 1992, 0, {1, 1, 1992}, {31, 1, 1992}},  {1, 1992, 1, {1, 12, 1991}, {31, 12, 1991}},
      {1, 1992, 11, {1, 2, 1991}, {28, 2, 1991}}, {12, 1991, 11, {1, 1, 1991}, {31, 1, 1991}},
      {2, 2000, 0, {1, 2, 2000}, {29, 2, 2000}},  {2, 1900, 0, {1, 2, 1900}, {28, 2, 1900}},
      {2, 1992, 0, {1, 2, 1992}, {29, 2, 1992}},  {3, 2100, 1, {1, 2, 2100}, {28, 2, 2100}},
      {5, 1992, 1, {1, 4, 1992}, {30, 4, 1992}},  {10, 1992, 1, {1, 9, 1992}, {30, 9, 1992}},
      {7, 1992, 1, {1, 6, 1992}, {30, 6, 1992}},  {12, 1992, 1, {1, 11, 1992}, {30, 11, 1992}},
      {9, 1992, 1, {1, 8, 1992}, {31, 8, 1992}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year) + " back " + std::to_string(c.monthsBack));
    const EvaluationPeriod period = MonthEvaluationPeriod(c.month, c.year, c.monthsBack);
    EXPECT_EQ(Date(period.Begin), Date(c.begin));
    EXPECT_EQ(Date(period.End), Date(c.end));
  }
}

}  // namespace
}  // namespace vlx
