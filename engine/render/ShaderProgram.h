#pragma once

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine {

// A GLSL program that did not compile or link: its name, the stage and the driver's log.
class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A compiled and linked GLSL program with its uniform locations looked up once.
class ShaderProgram {
public:
    // Throws ShaderError (after writing the same text to the log) when the driver refuses
    // the source. gles picks the ES 3.00 dialect's header.
    ShaderProgram(std::string name, const std::string& vertexBody, const std::string& fragmentBody,
                  bool gles);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    // -1 for a uniform the program does not use (setting it then does nothing).
    int Location(const std::string& uniform);
    const std::string& name() const { return name_; }
    unsigned id() const { return program_; }

private:
    std::string name_;
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
