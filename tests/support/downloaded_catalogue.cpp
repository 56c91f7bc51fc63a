#include "support/downloaded_catalogue.h"

#include "model/box/box_adapters.h"
#include "model/box/box_frames.h"
#include "model/records/typed_records.h"

QList<Article> builtArticles(const DownloadedArticles& catalogue)
{
    const std::optional<EncodedArticles>& encoded = catalogue.encoded();
    if (!encoded)
        return catalogue.articles();
    const BoxValue value = BoxFrames::buildValue(encoded->bytes.constData(), encoded->bytes.size(), typedRecordAdapters());
    const std::optional<QList<Article>> articles = storedEntities<ArticleModel>(value);
    if (!articles)
        qFatal("the encoded catalogue is not a list of articles");
    return *articles;
}
