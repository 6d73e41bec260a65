/*
 * Holds the analyser's shared globals; ResetCondConsts rebuilds the constant table and drops every
 * project constant.
 */
#include "core/globals.h"

std::vector<CondConst> gCondConsts{{}, {"win32", "-1"}, {"win16", "0"}};
std::string gProgressAction;
std::string gAppPath;

void ResetCondConsts(const std::string& win32, const std::string& win16) {
  gCondConsts.assign({{}, {"win32", win32}, {"win16", win16}});
}
