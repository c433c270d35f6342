/*
 * Checks the name filter on Cyrillic text, path characters and an empty name.
 */
#include "orvel_nuv/pages/readings/file_name.h"

#include <gtest/gtest.h>

namespace orvel_nuv::pages::readings {
namespace {

TEST(ExportFileName, OnlyLettersDigitsAndHyphensOfTheNameStay) {
  const std::string period = "01.02.2024 — 29.02.2024";
  // Each replaced character gives its own "_": space and bracket make two, and the closing
  // bracket's stands beside the separator.
  EXPECT_EQ(export_file_name("Узел-7 (корпус 2)", period, reports::ExportFormat::Csv),
            "Узел-7__корпус_2__01.02.2024 — 29.02.2024.csv");
  EXPECT_EQ(export_file_name("../etc/passwd", period, reports::ExportFormat::Pdf), "___etc_passwd_01.02.2024 — 29.02.2024.pdf");
  EXPECT_EQ(export_file_name("", period, reports::ExportFormat::Excel), "_01.02.2024 — 29.02.2024.xlsx");
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
