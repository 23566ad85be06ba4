#pragma once
// The "Map Resources" panel of the e-map page: every map as a tree, each map with its hot points
// and then its hot zones, each hot zone again with its own elements. It draws no map: it asks the
// canvas to show a map or to find an element through its two signals, and learns which map the
// canvas shows through OnSetCurrentMap. In edit mode its title bar edits and deletes the chosen
// node; in review mode the elements of the shown map carry a Locate button instead.

#include "EmapBeans.h"
#include "SvcTypes.h"

#include <QModelIndex>
#include <QWidget>

#include <list>
#include <string>

class TreeItem;
class TreeModel;

namespace Ui {
class MapRelation;
}

class MapRelation : public QWidget
{
    Q_OBJECT

public:
    // The id of a node's Locate button.
    static const int kLocateButton = 100;
    // A burst of changes within this time costs one rebuild.
    static const int kRebuildDelayMs = 500;
    // Node types: hot points sort ahead of maps and hot zones.
    static const int kPointNode = 0x8000;
    static const int kMapNode = 0x10000;

    explicit MapRelation(QWidget* parent = nullptr);
    ~MapRelation() override;

    // Review mode hides Edit and Delete and gives the shown map's elements their Locate button.
    void SetMode(bool bReview);
    // Rebuilds once, kRebuildDelayMs from the first call; later calls meanwhile are absorbed.
    void DelayInitModel();

signals:
    void sel_map(COMMON_ID lMapId);
    void find_point(COMMON_ID lElementId);

public slots:
    void InitModel();
    void OnSetCurrentMap(CEmapBean& map);
    void on_pushTreeItemButton(long nButton, QModelIndex& index);
    void OnMouseOverTreeButton(int nButton);
    void on_btnEdit_clicked();
    void on_btnDel_clicked();

private:
    // The element's node with everything that lies on it, below parent (the root when null).
    TreeItem* AddMapNode(const CEmapPointBean& element, TreeItem* pParent);
    // The hot points of one channel type among elements; the list is this pass's own copy.
    void AddPointNodes(std::list<CEmapPointBean> elements, int nChnType, TreeItem* pParent);
    // One node; null for a hot point whose channel cannot be read.
    TreeItem* AddNode(const CEmapPointBean& element, TreeItem* pParent);
    static COMMON_ID NodeId(const TreeItem* pNode);
    static void ShowMsg(int nKind, const QString& strText);

    // the form and its tree
    Ui::MapRelation* ui;
    TreeModel* m_pModel;
    // mode and the map the canvas shows, with its elements
    bool m_bReview;
    CEmapBean m_currentMap;
    // a delayed rebuild is scheduled
    bool m_bRebuildPending;
    // the cloud account of config.ini, read once per rebuild
    std::string m_strCloudUser;
};
