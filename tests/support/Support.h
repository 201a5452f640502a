#pragma once

// Shape builders and checks shared by the test programs.
