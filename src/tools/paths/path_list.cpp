#include "tools/paths/path_list.h"

#include "tools/memory/block.h"
#include "tools/paths/path_text.h"

using namespace tesk;

namespace tesk {

YkPathNode** findLink(YkPathNode** head, std::string_view path)
{
    YkPathNode** link = head;
    while (*link && !equalIgnoringCase((*link)->path, path)) link = &(*link)->next;
    return link;
}

bool insertPath(YkPathNode** link, std::string_view path)
{
    YkPathNode* const node = allocate<YkPathNode>().release();
    if (!node) return false;
    copyText(node->path, sizeof node->path, path);
    node->next = *link;
    *link = node;
    return true;
}

void removePath(YkPathNode** link)
{
    const Block<YkPathNode> node(*link);
    *link = node[0].next;
}

void freePaths(YkPathNode** head)
{
    while (*head) removePath(head);
}

} // namespace tesk

int YkPathDelUtil(YkPathNode** head, char* path)
{
    if (!head || !path) return kOk;
    turnSlashes(path);
    if (YkPathNode** const link = findLink(head, path); *link) removePath(link);
    return kOk;
}
