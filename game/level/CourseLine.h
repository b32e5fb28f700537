#pragma once

#include <vector>

#include "engine/core/Math.h"

// The middle of a course's road, laid piece after piece from a start: each piece carries on
// where the one before it ended, turning, climbing and banking as its shape says. Places on
// it are metres from the start measured across the ground ("along"); the pose there is the
// top of the road in its middle, with the road's own axes.
class CourseLine {
public:
    struct Shape {
        float length = 0;       // metres along, measured across the ground
        float turnDegrees = 0;  // change of heading; positive turns right
        float rise = 0;         // height gained (negative: lost)
        // The road's lean at the middle of the piece, eased in over its first quarter and out
        // over its last; positive lowers the right side.
        float bankDegrees = 0;
        // A move across to a lane beside this one (positive: to the right), made over the
        // middle third of the piece: a loop's exit runs beside its entry.
        float shift = 0;
    };

    struct Pose {
        engine::Vector3 position{0, 0, 0};
        engine::Vector3 forward{0, 0, 1};  // along the road, climbing with it
        engine::Vector3 right{1, 0, 0};    // across the road, leaning with it
        engine::Vector3 up{0, 1, 0};
        engine::Quaternion rotation{1, 0, 0, 0};

        // A point across (right), above (up) and ahead (forward) of the pose.
        engine::Vector3 At(float across, float above = 0, float ahead = 0) const {
            return position + right * across + up * above + forward * ahead;
        }
    };

    CourseLine() = default;
    // headingDegrees: 0 faces +Z, 90 faces +X.
    CourseLine(const engine::Vector3& start, float headingDegrees);

    // Lays the next piece; returns its index.
    int Add(const Shape& shape);

    float length() const;
    int pieceCount() const { return int(pieces_.size()); }
    float PieceStart(int piece) const { return pieces_.at(std::size_t(piece)).start; }
    const Shape& PieceShape(int piece) const { return pieces_.at(std::size_t(piece)).shape; }

    // Clamped to the line's ends.
    Pose At(float along) const;
    // local metres into the piece (clamped to it).
    Pose AtPiece(int piece, float local) const;
    // The road's lean (degrees) local metres into the piece.
    float BankAt(int piece, float local) const;

    // The lowest and highest corners of the box holding the line, sampled every few metres.
    void Extent(engine::Vector3& lowest, engine::Vector3& highest) const;

private:
    struct Piece {
        Shape shape;
        float start = 0;  // along
        engine::Vector3 origin{0, 0, 0};
        float heading = 0;  // degrees
    };

    engine::Vector3 start_{0, 0, 0};
    float heading_ = 0;
    std::vector<Piece> pieces_;
};
