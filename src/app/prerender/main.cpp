// Renders the pictures of prerenderlist.h from their drawings at build time and writes them as a
// C++ source file of pixel words, with the table prerendered.h declares.
//
//   heatfuel_prerender OUTPUT.cpp PICTURES_FOLDER
#include "prerenderlist.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

QImage rendered(QSvgRenderer &drawing, int side)
{
    // As the program renders a picture at run time: a transparent square, the drawing over it.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    painter.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: heatfuel_prerender OUTPUT.cpp PICTURES_FOLDER\n");
        return 2;
    }
    const QString folder = QFile::decodeName(argv[2]);
    QByteArray source = "// Written by heatfuel_prerender from resources/pictures; do not edit.\n"
                        "#include \"app/prerendered.h\"\n\nnamespace {\n";
    QByteArray table = "} // namespace\n\nconst PrerenderedPicture prerenderedPictures[] = {\n";
    int count = 0;
    for (const PrerenderList::Picture &picture : PrerenderList::pictures) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(picture.name) + QLatin1String(".svg");
        QSvgRenderer drawing(path);
        if (!drawing.isValid()) {
            std::fprintf(stderr, "heatfuel_prerender: cannot read the drawing %s\n", qPrintable(path));
            return 1;
        }
        for (int side : picture.sides) {
            const QImage image = rendered(drawing, side);
            const QByteArray symbol = QByteArray(picture.name) + '_' + QByteArray::number(side);
            source += "const quint32 " + symbol + "[] = {";
            for (int y = 0; y < side; ++y) {
                const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
                for (int x = 0; x < side; ++x) {
                    source += ((y * side + x) % 8 == 0) ? "\n   " : "";
                    source += " 0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + 'u' + ',';
                }
            }
            source += "\n};\n";
            table += "    {\"" + QByteArray(picture.name) + "\", " + QByteArray::number(side) + ", " + symbol + "},\n";
            ++count;
        }
    }
    source += '\n' + table + "};\n\nconst int prerenderedPictureCount = " + QByteArray::number(count) + ";\n";

    QSaveFile output(QFile::decodeName(argv[1]));
    if (!output.open(QIODevice::WriteOnly) || output.write(source) != source.size() || !output.commit()) {
        std::fprintf(stderr, "heatfuel_prerender: cannot write %s: %s\n", argv[1], qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}
