/*
 * Formats the memory report as text and parses it back, checking the word only after both
 * extractions succeed.
 */
#include "ChildProcess.hpp"

#include <sstream>
#include <string>

std::string memoryLine(double kib)
{
    std::ostringstream line;
    line << "memory " << kib;
    return line.str();
}

double memoryIn(const std::string& line)
{
    std::istringstream said(line);
    std::string word;
    double kib = -1.0;
    return said >> word >> kib && word == "memory" ? kib : -1.0;
}
