#pragma once
// The hand-written natives of mx.FileUtils's later rows (jsb_mirelx_files.cpp),
// bound in jsb_files_manual.cpp, with the script `length` the rows read.

#include "bindings/runtime/jsb_bind.h"

MX_BIND_DECLARE(js_mirelx_MXFileUtils_setSearchResolutionsOrder, 1)
MX_BIND_DECLARE(js_mirelx_MXFileUtils_setSearchPaths, 1)
MX_BIND_DECLARE(js_mirelx_MXFileUtils_getSearchPaths, 0)
MX_BIND_DECLARE(js_mirelx_MXFileUtils_getSearchResolutionsOrder, 0)
MX_BIND_DECLARE(js_mirelx_FileUtils_createDictionaryWithContentsOfFile, 1)
MX_BIND_DECLARE(js_mirelx_MXFileUtils_getDataFromFile, 1)
MX_BIND_DECLARE(js_mirelx_MXFileUtils_writeDataToFile, 2)
