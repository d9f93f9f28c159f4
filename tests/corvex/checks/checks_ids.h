#pragma once

#define IdsReportMissing 1000
