/*
 * Walks the data folder with all its subfolders and, for each .frag file, checks the version line
 * and compiles the source.
 */
#include "support/ShaderProbe.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// Every shader the game ships is a GLSL 1.20 fragment shader: the oldest drivers we support must take it.
TEST(ShaderDataTest, EveryShaderIsGlsl120AndCompiles)
{
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("data"))
    {
        if (entry.path().extension() != ".frag")
            continue;
        const std::string path = entry.path().string();
        std::ifstream file(path);
        std::string line;
        // Skips blank lines and lines that begin with "//". An indented comment is not skipped,
        // and a file without a directive fails the check below.
        while (std::getline(file, line) && (line.empty() || line.rfind("//", 0) == 0))
            ;
        EXPECT_EQ(line, "#version 120") << path << ": the first directive";

        test::CompiledShader compiled;
        test::compileFragmentShader(path, compiled);
        EXPECT_TRUE(compiled.compiled) << path << "\n" << compiled.log;
        ++checked;
    }
    // Keeps the test from passing on a folder with few or no shaders.
    EXPECT_GE(checked, 6) << "the post pass, station, forge, bar and menu shaders";
}
